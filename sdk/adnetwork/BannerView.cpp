/*
 * Simulates one banner from its load request to its destruction. LoadAd rolls the outcome at once
 * and posts it; Deliver later stores the result, draws the box, raises the events and may open
 * expanded content. Methods change the state flags first and then call SyncDrawing, which shows or
 * hides the box to match them. Delayed work needs the view to be owned by a shared_ptr.
 */
#include "sdk/adnetwork/BannerView.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/Log.h"
#include "sdk/adnetwork/AdNetworkControls.h"
#include "sdk/adnetwork/AdNetworkState.h"
#include "sdk/ads/AdsControls.h"
#include "sdk/ads/HouseAdCanvas.h"
#include "sdk/core/SdkDispatch.h"

namespace sdk::adnetwork {

namespace {

ads::AdViewPosition Anchor(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return ads::AdViewPosition::TopCenter;
        case AdPosition::Bottom:
            return ads::AdViewPosition::BottomCenter;
        case AdPosition::TopLeft:
            return ads::AdViewPosition::TopLeft;
        case AdPosition::TopRight:
            return ads::AdViewPosition::TopRight;
        case AdPosition::BottomLeft:
            return ads::AdViewPosition::BottomLeft;
        case AdPosition::BottomRight:
            return ads::AdViewPosition::BottomRight;
        case AdPosition::Center:
            return ads::AdViewPosition::Centered;
    }
    return ads::AdViewPosition::BottomCenter;
}

// Runs `call` on the view later, unless the view is gone or destroyed by then.
template <class Call>
void Later(float seconds, const std::shared_ptr<BannerView>& view, Call call) {
    // The weak pointer keeps a pending call from prolonging the view's life; the locked copy then
    // holds the view until the call returns.
    std::weak_ptr<BannerView> weak = view;
    SdkDispatch::Post(seconds, [weak, call] {
        std::shared_ptr<BannerView> alive = weak.lock();
        if (alive && !alive->isDestroyed()) call(*alive);
    });
}

}  // namespace

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

BannerView::~BannerView() {
    // SyncDrawing zeroes the id when it hides the box, so this acts only on a view that dies while
    // still drawn.
    if (drawnBox_ != 0 && canvas_) canvas_->HideBox(drawnBox_);
}

void BannerView::LoadAd(const AdRequest&) {
    if (destroyed_) {
        engine::Log::Error("Second ad network: LoadAd on a destroyed banner view");
        return;
    }
    // A request made while another is pending is dropped without an event; Deliver clears the flag
    // on both outcomes, before any handler runs, so a handler may load again.
    if (loading_) return;
    loading_ = true;
    int serial = ++serial_;
    ads::Dice& dice = AdNetworkState::Get().dice;
    // Rolling here ties the results to the order of the requests, not of the answers. An unfilled
    // load stops after its first roll.
    bool fills = dice.Roll(AdNetworkControls::Fill());
    bool collapsible = fills && dice.Roll(AdNetworkControls::Collapsible());
    bool clicked = fills && dice.Roll(AdNetworkControls::Click());
    Later(AdNetworkControls::LoadLatency(), shared_from_this(),
          [serial, fills, collapsible, clicked](BannerView& view) {
              if (view.serial_ == serial) view.Deliver(fills, collapsible, clicked);
          });
}

void BannerView::Deliver(bool fills, bool collapsible, bool clicked) {
    loading_ = false;
    if (!fills) {
        OnBannerAdLoadFailed.Invoke(LoadAdError{3, "No fill."});
        return;
    }
    loaded_ = true;
    collapsible_ = collapsible;
    response_ = {fmt::format("response-{}", ++AdNetworkState::Get().responses),
                 collapsible ? "HouseBannerAdapter (collapsible)" : "HouseBannerAdapter"};
    // The collapsible flag must be set before this, as the box's label depends on it, and loaded
    // handlers then find the box already drawn if the view is visible.
    SyncDrawing();
    OnBannerAdLoaded.Invoke();
    // Handlers of the loaded event may hide or destroy the view, so its state is tested again
    // before each further step. A view hidden at this point records no impression.
    if (!destroyed_ && visible_) Impression(clicked);
    if (!destroyed_ && collapsible_ && AdNetworkControls::OpensExpandedContent())
        OpenExpandedContent();
}

void BannerView::Impression(bool clicked) {
    OnAdImpressionRecorded.Invoke();
    OnAdPaid.Invoke(AdValue{AdNetworkControls::ValueMicros(), AdNetworkControls::Currency()});
    if (clicked && !destroyed_) OnAdClicked.Invoke();
}

void BannerView::OpenExpandedContent() {
    expanded_ = true;
    OnAdFullScreenContentOpened.Invoke();
    std::weak_ptr<BannerView> weak = weak_from_this();
    auto close = [weak] {
        std::shared_ptr<BannerView> alive = weak.lock();
        if (alive) alive->CloseExpandedContent();
    };
    ads::HouseAdCanvas::Get().OpenCard(
        {"Expanded banner", AdNetworkControls::ExpandedSeconds(), false, close});
    // With a simulated viewer a timer closes the content; otherwise closing is left to the
    // callback handed to the card.
    if (!ads::AdsControls::PlayerViewer())
        Later(AdNetworkControls::ExpandedSeconds(), shared_from_this(),
              [](BannerView& view) { view.CloseExpandedContent(); });
}

void BannerView::CloseExpandedContent() {
    if (!expanded_) return;
    // Clearing the flag before closing the card makes a repeated or nested call return above, so
    // the closed event is raised once per opening.
    expanded_ = false;
    if (ads::HouseAdCanvas* canvas = ads::HouseAdCanvas::Find()) canvas->CloseCard();
    OnAdFullScreenContentClosed.Invoke();
}

void BannerView::Show() {
    if (destroyed_) return;
    visible_ = true;
    SyncDrawing();
}

void BannerView::Hide() {
    // Hiding before the answer arrives does not cancel the load: the ad is stored undrawn until
    // Show is called.
    visible_ = false;
    SyncDrawing();
}

void BannerView::Destroy() {
    destroyed_ = true;
    visible_ = false;
    SyncDrawing();
}

void BannerView::SyncDrawing() {
    // An id of 0 means that no box is drawn, so calls that change nothing have no effect.
    bool drawn = visible_ && loaded_ && !destroyed_;
    if (drawn && drawnBox_ == 0) {
        ads::HouseAdBox box{
            Anchor(position_),
            {static_cast<float>(size_.width), static_cast<float>(size_.height)},
            collapsible_ ? "Ad: second network (collapsible)" : "Ad: second network",
            engine::Color(0.55f, 0.8f, 0.98f, 1.0f)};
        canvas_ = &ads::HouseAdCanvas::Get();
        drawnBox_ = canvas_->ShowBox(box);
    } else if (!drawn && drawnBox_ != 0) {
        if (canvas_) canvas_->HideBox(drawnBox_);
        drawnBox_ = 0;
    }
}

}  // namespace sdk::adnetwork

#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "sdk/adnetwork/AdNetworkTypes.h"

namespace sdk::ads {
class HouseAdCanvas;
}

namespace sdk::adnetwork {

// A banner of the second ad network, visible from creation until hidden or destroyed. Loads are
// answered on a later frame; a filled load may come back collapsible, and a collapsible banner
// may open expanded full-screen content that the viewer closes. Make it with std::make_shared;
// answers for a view that is gone or destroyed are dropped.
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    engine::Event<> OnBannerAdLoaded;
    engine::Event<const LoadAdError&> OnBannerAdLoadFailed;
    engine::Event<const AdValue&> OnAdPaid;
    engine::Event<> OnAdImpressionRecorded;
    engine::Event<> OnAdClicked;
    engine::Event<> OnAdFullScreenContentOpened;
    engine::Event<> OnAdFullScreenContentClosed;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();

    bool IsCollapsible() const { return collapsible_; }
    ResponseInfo GetResponseInfo() const { return response_; }
    const std::string& adUnitId() const { return adUnitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    bool isVisible() const { return visible_; }
    bool isLoaded() const { return loaded_; }
    bool isDestroyed() const { return destroyed_; }
    bool isExpanded() const { return expanded_; }

private:
    void Deliver(bool fills, bool collapsible, bool clicked);
    void Impression(bool clicked);
    void OpenExpandedContent();
    void CloseExpandedContent();
    void SyncDrawing();

    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    bool visible_ = true;
    bool loaded_ = false;
    bool loading_ = false;
    bool destroyed_ = false;
    bool collapsible_ = false;
    bool expanded_ = false;
    int serial_ = 0;
    int drawnBox_ = 0;
    engine::Ref<ads::HouseAdCanvas> canvas_;  // where the box is drawn
    ResponseInfo response_;
};

}  // namespace sdk::adnetwork

/*
 * Runs an ad board from request to display. A tagged collider entering the trigger, or a direct
 * call, starts Fetch, which decides by dice whether the request fills and posts the answer through
 * SdkDispatch. Deliver then draws the card and raises the impression and paid events. One flag
 * limits approach fetches until it is reset, another keeps two requests from overlapping.
 */
#include "sdk/nativeads/NativeAdBoard.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/ads/AdsControls.h"
#include "sdk/core/SdkDispatch.h"
#include "sdk/core/SdkConfig.h"
#include "sdk/nativeads/NativeAdsControls.h"

namespace sdk::nativeads {

void NativeAdBoard::Awake() {
    if (adUnitId.empty()) adUnitId = SdkConfig::String("ads", "/native/boardUnit");
    dice_ = ads::Dice(ads::AdsControls::Seed() + 3);
}

void NativeAdBoard::OnTriggerEnter(engine::Collider& other) {
    if (!fetchOnColliderEntry || !armed_ || !other.gameObject().CompareTag(playerTag)) return;
    // Approach is used up here whatever comes of the fetch: an unfilled answer does not arm the
    // board again. Direct calls to Fetch leave this flag alone.
    armed_ = false;
    Fetch();
}

void NativeAdBoard::ResetTriggerByColliderAdFetchCondition() {
    armed_ = true;
}

void NativeAdBoard::Fetch() {
    if (fetching_) return;
    if (adUnitId.empty()) {
        engine::Log::Error("In-world ads: the board has no ad unit");
        return;
    }
    fetching_ = true;
    ++fetches_;
    // Rolled at request time, so the dice are used in the order of the fetches, whatever the
    // latency.
    bool fills = dice_.Roll(NativeAdsControls::Fill());
    // The answer tests this reference instead of using a bare `this`, since the board may be gone
    // by the time it is delivered.
    engine::Ref<NativeAdBoard> self(this);
    SdkDispatch::Post(NativeAdsControls::Latency(), [self, fills] {
        if (self) self->Deliver(fills);
    });
}

void NativeAdBoard::Deliver(bool fills) {
    // Cleared first, so that an unfilled answer leaves the board free to ask again and a listener
    // below can call Fetch itself. An ad drawn earlier stays up when a later request does not
    // fill.
    fetching_ = false;
    if (!fills) return;
    hasAd_ = true;
    Draw();
    OnImpression.Invoke();
    OnPaid.Invoke(NativeAdsControls::ValueMicros(), NativeAdsControls::Currency());
}

// A world-space card on the board's face; the board's own look is the scene's.
void NativeAdBoard::Draw() {
    if (!surface_) {
        engine::GameObject* surface = engine::GameObject::Create("Native Ad", &transform());
        surface->AddComponent<engine::RectTransform>()->sizeDelta = {160.0f, 90.0f};
        // At this scale the 160 by 90 card measures 1.6 by 0.9 units in the board's own space.
        surface->transform().setLocalScale({0.01f, 0.01f, 0.01f});
        surface->AddComponent<engine::Canvas>()->renderMode = engine::CanvasRenderMode::WorldSpace;
        surface->AddComponent<engine::Image>()->color = engine::Color(0.98f, 0.93f, 0.8f, 1.0f);
        engine::GameObject* label = engine::GameObject::Create("Headline", &surface->transform());
        label->AddComponent<engine::RectTransform>()->Stretch(8.0f);
        label->AddComponent<engine::Text>()->color = engine::Color(0.1f, 0.1f, 0.15f, 1.0f);
        surface_ = surface;
    }
    auto* text = surface_->GetComponentInChildren<engine::Text>();
    // The number counts requests, not fills: if the first goes unfilled and the second fills, the
    // card reads "house ad 2".
    if (text != nullptr) text->text = fmt::format("Sponsored - house ad {}", fetches_);
}

}  // namespace sdk::nativeads

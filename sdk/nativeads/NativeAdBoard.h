#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "sdk/ads/Dice.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace sdk::nativeads {

// The in-world native ad SDK's component on an ad board: fetches an ad when the player walks
// into the board's trigger volume, draws it on the board, and reports its impression and its
// paid value. After one fetch on approach it fetches again only once the condition is reset.
class NativeAdBoard : public engine::Behaviour {
public:
    // Read from config/ads.json when the component is created, unless the scene set one.
    std::string adUnitId;
    bool fetchOnColliderEntry = true;
    std::string playerTag = "Player";

    engine::Event<> OnImpression;
    // Value in micro-units of the currency, currency code.
    engine::Event<int64_t, const std::string&> OnPaid;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void ResetTriggerByColliderAdFetchCondition();
    // Asks for an ad now; the answer comes on a later frame.
    void Fetch();

    bool fetchConditionArmed() const { return armed_; }
    bool hasAd() const { return hasAd_; }
    int fetches() const { return fetches_; }

private:
    void Deliver(bool fills);
    void Draw();

    bool armed_ = true;
    bool hasAd_ = false;
    bool fetching_ = false;
    int fetches_ = 0;
    engine::Ref<engine::GameObject> surface_;
    ads::Dice dice_{0};
};

}  // namespace sdk::nativeads

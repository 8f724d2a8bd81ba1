#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/player/Grabbable.h"
#include "game/shop/RewardedPropsHandler.h"

// The pop-up the ad break opens: two props of the rewarded pool on two picture buttons, each for
// a rewarded ad, or "No thanks" and an interstitial. Closing it arms the ad break again. It waits
// for the VIP and revive offers to close first, and does not open with fewer than two props to
// offer (the break is armed again instead).
class SpecialOfferPanel : public engine::Behaviour {
public:
    static inline engine::Ref<SpecialOfferPanel> instance;

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Image> button1Img;
    engine::Ref<engine::Image> button2Img;
    engine::Ref<RewardedPropsHandler> rewardedPropsHandler;
    engine::Ref<Grabbable> grabbable1;
    engine::Ref<Grabbable> grabbable2;

    void Awake() override;
    void OnDestroy() override;

    // The pop-up is on screen.
    static bool IsOpen();

    void OpenPanel();
    // Draws the two props and shows their pictures; false with fewer than two to draw from.
    bool ShowRandomRewards();
    void button1Click();
    void button2Click();
    void NoThanks();
    void ClosePanel();

private:
    engine::Coroutine Opening();
    void Offer(engine::Ref<Grabbable> prop);
    void ArmAdBreak();
};

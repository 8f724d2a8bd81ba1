// The two offers that interrupt play, both paid through rewarded advertisements: the VIP's
// tip on arrival, and getting back up after a furious visitor's punch.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tween.h"
#include "game/session/GameManager.h"
#include "game/session/SoundManager.h"
#include "game/shop/SpecialOfferPanel.h"
#include "game/visitors/Visitor.h"
#include "services/ads/AdsManager.h"
#include "services/ads/Placement.h"
#include "services/analytics/FBAnalytics.h"
#include "services/analytics/FbRemoteValues.h"

using engine::Ref;
using engine::Tween;

namespace {

// Added through AddMoney once the rewarded advertisement has called back.
constexpr int kVipTip = 1000;
constexpr float kSparkleShrink = 0.4f;
// The last level whose refusals can send an analytics event.
constexpr int kVipEventMaxLevel = 50;
constexpr int kCountdownFrom = 9;
constexpr float kFillerStep = 0.5f;

void HideMRec() {
    if (AdsManager::instance) AdsManager::instance->HideMRec();
}

}  // namespace

// [SECTION] VIP offer

void GameManager::ShowVipPanel() {
    // The panel may open well after this returns, because the coroutine can be held up by the
    // special offer.
    StartCoroutine(OpenVipPanel());
}

// The special offer waits for this one in the same way, so neither opens over the other.
engine::Coroutine GameManager::OpenVipPanel() {
    // Testing first lets the panel open without a wait when no special offer is on screen.
    if (SpecialOfferPanel::IsOpen())
        co_await engine::WaitWhile([] { return SpecialOfferPanel::IsOpen(); });
    if (VipPanel) VipPanel->SetActive(true);
    if (AdsManager::instance) AdsManager::instance->ShowMRec(Placement::VipPanel);
}

void GameManager::VipPanelAccept() {
    SoundManager::PlayButtonClick();
    // Without an ads manager the press only clicks: the panel stays open and no tip is paid.
    if (!AdsManager::instance) return;
    Ref<GameManager> self(this);
    // The panel, the visitor and the money change only in this callback. It holds a Ref and tests
    // it on entry, because the manager may be gone by the time the advertisement calls back.
    AdsManager::instance->ShowRewardedAd(Placement::VipClient, [self] {
        if (!self) return;
        if (self->VipPanel) self->VipPanel->SetActive(false);
        HideMRec();
        if (Visitor* vip = self->currentVisitor.get()) {
            if (Ref<engine::GameObject> sparkle = vip->vipParticle) {
                // The sparkle is switched off only after it has shrunk to nothing, and is tested
                // again because it may vanish within those 0.4 s. The visitor's state below does
                // not wait for the shrink.
                Tween::Scale(sparkle->transform(), 0.0f, kSparkleShrink).OnComplete([sparkle] {
                    if (sparkle) sparkle->SetActive(false);
                });
            }
            vip->visitorState = VisitorState::Checking;
        }
        self->AddMoney(kVipTip);
        engine::Log::Info("VIP offer accepted");
    });
}

void GameManager::VipPanelReject() {
    int level = levelNum();
    // Only every third level up to 50 is reported, numbered by thirds: level 6 sends
    // VIP_Level_2_SKip, while level 7 and level 51 send nothing.
    if (level <= kVipEventMaxLevel && level % 3 == 0)
        FBAnalytics::CustomEvent("VIP_Level_" + std::to_string(level / 3) + "_SKip");
    if (VipPanel) VipPanel->SetActive(false);
    HideMRec();
    engine::Log::Info("VIP offer refused");
    if (currentVisitor) currentVisitor->GoToRejectedPos1();
    // The interstitial needs both the remote switch and an ads manager; the refusal itself is
    // complete without it.
    if (FbRemoteValues::interLoseVipClientAd && AdsManager::instance)
        AdsManager::instance->ShowInterstitialAd(Placement::LoseVipClient);
    SoundManager::PlayBackButtonClick();
}

// [SECTION] revive offer

void GameManager::ShowRevivePanel() {
    engine::Log::Info("Revive offer");
    if (currentVisitor) currentVisitor->OnFall();
    if (revivePanel) revivePanel->SetActive(true);
    if (AdsManager::instance) AdsManager::instance->ShowMRec(Placement::RevivePanel);
    // Any earlier count-down is stopped first, so two never run together and reload the scene
    // twice.
    StopCoroutine(reviveCor);
    reviveCor = StartCoroutine(ReviveCountdown());
}

engine::Coroutine GameManager::ReviveCountdown() {
    if (reviveFiller) reviveFiller->setFillAmount(0.0f);
    // Counts 9 down to 0 with a one-second wait after each number, so the offer lasts about ten
    // seconds, plus any time the special offer is on screen.
    for (int i = kCountdownFrom;; --i) {
        if (reviveCounterText) reviveCounterText->text = std::to_string(i);
        if (Ref<engine::Image> filler = reviveFiller) {
            // Moves the ring from its present fill to the share already counted: 0 at 9, about
            // 0.33 at 6, and 1 at 0. Each move takes 0.5 s, so it ends before the next number
            // starts another.
            Tween::To([filler] { return filler ? filler->fillAmount() : 0.0f; },
                      [filler](float amount) {
                          if (filler) filler->setFillAmount(amount);
                      },
                      1.0f - static_cast<float>(i) / kCountdownFrom, kFillerStep, filler);
        }
        // The count-down waits while the special offer is on screen.
        if (SpecialOfferPanel::IsOpen())
            co_await engine::WaitWhile([] { return SpecialOfferPanel::IsOpen(); });
        co_await engine::WaitForSeconds(1.0f);
        // Leaves after the wait that follows 0, so the last number stays up for its full second.
        if (i - 1 < 0) break;
    }
    // The handle is cleared before the refusal, so it no longer names a count-down that is ending
    // by itself.
    reviveCor = {};
    NoThanksRevived();
}

void GameManager::Revive() {
    SoundManager::PlayButtonClick();
    if (!AdsManager::instance) return;
    Ref<GameManager> self(this);
    // The count-down keeps running until this callback stops it. Stopping it is what keeps the
    // level: left alone, it would end in NoThanksRevived and reload the scene.
    AdsManager::instance->ShowRewardedAd(Placement::Revive, [self] {
        if (!self) return;
        self->StopCoroutine(self->reviveCor);
        self->reviveCor = {};
        if (self->revivePanel) self->revivePanel->SetActive(false);
        HideMRec();
        engine::Log::Info("Revived");
    });
}

// Reached from the count-down's end as well as directly, so running out of time counts as a
// refusal.
void GameManager::NoThanksRevived() {
    SoundManager::PlayBackButtonClick();
    HideMRec();
    if (FbRemoteValues::interNoReviveAd && AdsManager::instance)
        AdsManager::instance->ShowInterstitialAd(Placement::NoRevive);
    engine::Log::Info("Not revived: the level starts again");
    // Reloading the active scene rebuilds the visitors and panels, while the level number and
    // money live in the store and are kept.
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex());
}

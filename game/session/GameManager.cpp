#include "game/session/GameManager.h"

#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tween.h"
#include "game/session/Settings.h"
#include "game/session/SoundManager.h"
#include "game/visitors/Visitor.h"
#include "game/visitors/VisitorPool.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/FBAnalytics.h"
#include "services/analytics/FbRemoteValues.h"

using engine::Prefs;
using engine::Ref;
using engine::Tween;

namespace {

constexpr const char* kLevelKey = "Level";
constexpr const char* kMoneyKey = "money";
constexpr const char* kTutorialKey = "isTutorial";
constexpr const char* kCharacterKey = "CharacterIndex";
constexpr float kRulesDelay = 0.1f;
constexpr float kMoneyTweenSeconds = 1.0f;

void SetShown(const Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void Fire(const TutorialEvent& event) {
    if (event) event();
}

}  // namespace

// [SECTION] stored progress

int GameManager::levelNum() {
    return Prefs::GetInt(kLevelKey, 1);
}
void GameManager::setLevelNum(int value) {
    Prefs::SetInt(kLevelKey, value);
}
int GameManager::Money() {
    return Prefs::GetInt(kMoneyKey, 0);
}
bool GameManager::isTutorial() {
    return Prefs::GetInt(kTutorialKey, 1) == 1;
}
void GameManager::setIsTutorial(bool value) {
    Prefs::SetInt(kTutorialKey, value ? 1 : 0);
}
int GameManager::characterIndex() {
    return Prefs::GetInt(kCharacterKey, 0);
}
void GameManager::setCharacterIndex(int value) {
    Prefs::SetInt(kCharacterKey, value);
}

void GameManager::setMoney(int value) {
    Prefs::SetInt(kMoneyKey, value);
    std::string shown = std::to_string(value);
    if (moneyText) {
        Ref<engine::TextMesh> text = moneyText;
        Tween::Text([text] { return text ? text->text : std::string(); },
                    [text](const std::string& s) {
                        if (text) text->text = s;
                    },
                    shown, kMoneyTweenSeconds, text);
    }
    if (moneyUiText) {
        Ref<engine::Text> text = moneyUiText;
        Tween::Text([text] { return text ? text->text : std::string(); },
                    [text](const std::string& s) {
                        if (text) text->text = s;
                    },
                    shown, kMoneyTweenSeconds, text);
    }
}

void GameManager::WriteMoneyAtOnce(int value) {
    if (moneyText) moneyText->text = std::to_string(value);
    if (moneyUiText) moneyUiText->text = std::to_string(value);
}

// [SECTION] lifecycle

void GameManager::Awake() {
    instance = this;
    AdsManager::isTutorial.Set(Ref<engine::Object>(this), [] { return GameManager::isTutorial(); });
    if (AdsManager::instance) AdsManager::instance->ShowMaxBanner("Banner");
    WriteMoneyAtOnce(Money());
    SetShown(tutFade, isTutorial());
    if (isTutorial()) {
        setCharacterIndex(0);
        StartTutorial();
    }
    SetShown(immersiveBoard, FbRemoteValues::immersiveBoard);
}

void GameManager::Start() {
    StartCoroutine(StartSequence());
}

void GameManager::OnDestroy() {
    if (instance.get() == this) instance.Reset();
}

engine::Coroutine GameManager::StartSequence() {
    if (AdsManager::instance) AdsManager::instance->ArmAdBreak(*this);

    engine::Task<Ref<Visitor>> first = SpawnVisitorAsync();
    co_await first;
    Ref<Visitor> visitor = first.Result();
    if (!visitor) co_return;
    visitor->isVip = levelNum() % 3 == 0;
    visitor->gameObject().SetActive(true);
    if (!isTutorial()) co_return;

    // The tutorial's first visitor walks straight to the stand; the second queues behind it.
    currentVisitor = visitor;
    if (waitingVisitor) co_return;
    engine::Task<Ref<Visitor>> second = SpawnVisitorAsync();
    co_await second;
    Ref<Visitor> next = second.Result();
    if (!next) co_return;
    next->isVip = (levelNum() + 1) % 3 == 0;
    next->gameObject().SetActive(true);
}

// [SECTION] levels and the queue

void GameManager::IncrementLevel() {
    setLevelNum(levelNum() + 1);
    ShowLevelAndRules();
}

void GameManager::ShowLevelNum() {
    if (levelText && levelText->gameObject().activeInHierarchy()) return;
    ShowLevelAndRules();
}

void GameManager::ShowLevelAndRules() {
    if (!isTutorial()) {
        SetShown(levelTextBg, true);
        if (ruleDisplay) {
            ruleDisplay->gameObject().SetActive(true);
            Ref<RandomRuleDisplay> rules = ruleDisplay;
            Tween::DelayedCall(kRulesDelay, [rules] {
                if (rules) rules->ShowRandomRules();
            });
        }
    }
    if (levelText) levelText->text = "Level " + std::to_string(levelNum());
}

engine::Task<Ref<Visitor>> GameManager::SpawnVisitorAsync() {
    if (!spawnPos || !standPos) co_return Ref<Visitor>();
    engine::Vector3 position = spawnPos->position();
    engine::Quaternion rotation = spawnPos->rotation();
    if (isTutorial() && characterIndex() == 0) {
        position = standPos->position() + engine::Vector3(0.0f, 0.0f, 4.0f);
        rotation = standPos->rotation();
    }
    Visitor* taken =
        VisitorPool::instance ? VisitorPool::instance->GetVisitor(position, rotation) : nullptr;
    if (taken == nullptr) co_return Ref<Visitor>();
    Ref<Visitor> visitor(taken);

    std::string path = charactersPath + std::to_string(characterIndex());
    auto request = engine::Resources::LoadAsync<engine::TextAsset>(path);
    while (!request->isDone())
        co_await engine::NextFrame();
    // Dressing needs a character preset; none is registered under this path yet.
    engine::Log::Error("Failed to load character data at path: {}", path);

    setCharacterIndex((characterIndex() + 1) % characterCount);
    co_return visitor;
}

// [SECTION] screen buttons

void GameManager::GetRewardCash() {
    SoundManager::PlayButtonClick();
    if (!AdsManager::instance) return;
    Ref<GameManager> self(this);
    AdsManager::instance->ShowRewardedAd("Cash", [self] {
        if (self) self->setMoney(Money() + 1000);
    });
}

void GameManager::OpenSetting() {
    FBAnalytics::CustomEvent("Pause_Clk");
    Settings::OpenPanel();
}

void GameManager::RemoveAds() {
    if (AdsManager::instance) AdsManager::instance->RemoveAds();
}

// [SECTION] tutorial

TutorialData* GameManager::CurrentStep() {
    if (tutorialIndex < 0 || tutorialIndex >= static_cast<int>(tutorialData.size())) return nullptr;
    return &tutorialData[tutorialIndex];
}

void GameManager::StartTutorial() {
    TutorialData* step = CurrentStep();
    if (step == nullptr) return;
    Ref<GameManager> self(this);
    int index = tutorialIndex;
    Tween::DelayedCall(step->startDelay, [self, index] {
        if (!self || index >= static_cast<int>(self->tutorialData.size())) return;
        TutorialData& shown = self->tutorialData[index];
        SetShown(self->tutTextBg, true);
        if (self->tutText) self->tutText->text = shown.tutorialText;
        Tween::DelayedCall(0.5f, [self] {
            if (!self) return;
            if (TutorialData* now = self->CurrentStep()) SetShown(now->arrow, true);
        });
        Tween::DelayedCall(1.0f, [self] {
            if (!self) return;
            if (TutorialData* now = self->CurrentStep()) Fire(now->onTutorialStepStart);
        });
        if (shown.lookTowards) self->PointCamTowards(shown.lookTowards.get(), shown.lookDuration);
        if (shown.moveTowards && self->cameraLook)
            Tween::Move(*self->cameraLook, shown.moveTowards->position(), shown.moveDuration);
    });
}

void GameManager::NextTutorial() {
    if (TutorialData* step = CurrentStep()) {
        SetShown(step->arrow, false);
        Fire(step->onTutorialStepEnd);
    }
    tutorialIndex += 1;
    if (tutorialIndex < static_cast<int>(tutorialData.size())) {
        StartTutorial();
    } else {
        setIsTutorial(false);
        SetShown(tutTextBg, false);
    }
}

void GameManager::SkipTutorial() {
    if (!isTutorial()) return;
    if (TutorialData* step = CurrentStep()) SetShown(step->arrow, false);
    tutorialIndex = static_cast<int>(tutorialData.size());
    setIsTutorial(false);
    SetShown(tutTextBg, false);
    SetShown(tutFade, false);
    EndTutorial();
    ShowLevelNum();
}

void GameManager::EndTutorial() {
    if (cameraLook) Tween::LocalRotate(*cameraLook, engine::Quaternion::identity(), 0.3f);
    if (playerHead) Tween::LocalRotate(*playerHead, engine::Quaternion::identity(), 0.3f);
}

void GameManager::PointCamTowards(engine::Transform* target, float duration) {
    Ref<GameManager> self(this);
    Ref<engine::Transform> aim(target);
    Tween::DelayedCall(0.5f, [self, aim, duration] {
        if (!self || !aim || !self->cameraLook || !self->playerHead) return;
        engine::Vector3 towards = aim->position() - self->playerHead->position();
        float yaw = std::atan2(towards.x, towards.z) * engine::Mathf::Rad2Deg;
        Tween::Rotate(*self->cameraLook, engine::Quaternion::Euler(0.0f, yaw, 0.0f),
                      duration * 0.5f)
            .OnComplete([self, aim, duration] {
                if (!self || !aim || !self->playerHead) return;
                engine::Vector3 look = aim->position() - self->playerHead->position();
                Tween::Rotate(*self->playerHead, engine::Quaternion::LookRotation(look), duration)
                    .OnComplete([self] {
                        if (!self) return;
                        if (TutorialData* now = self->CurrentStep()) Fire(now->onLookEnd);
                    });
            });
    });
}

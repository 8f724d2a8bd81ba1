#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/outfits/Pellow_CharacterObject.h"
#include "game/session/RandomRuleDisplay.h"
#include "game/session/TutorialCue.h"
#include "game/session/TutorialData.h"

class Visitor;
class PlayerInteraction;

// The one controller of the game scene: the player's stored progress, the level number and its
// rules, the visitor queue (who is inspected, who waits), the tutorial, and the scene's points
// and panels that every other component reaches through `instance`.
class GameManager : public engine::Behaviour {
public:
    static inline engine::Ref<GameManager> instance;

    engine::Ref<PlayerInteraction> playerInteraction;
    engine::Ref<engine::Transform> spawnPos;
    engine::Ref<engine::Transform> waitPos;
    engine::Ref<engine::Transform> standPos;
    engine::Ref<engine::Transform> acceptedPos;
    engine::Ref<engine::Transform> acceptedPos2;
    engine::Ref<engine::Transform> rejectedPos1;
    engine::Ref<engine::Transform> rejectedPos2;
    engine::Ref<Visitor> currentVisitor;
    engine::Ref<Visitor> waitingVisitor;
    int characterCount = 27;
    std::string charactersPath = "Characters/Character";
    engine::Ref<RandomRuleDisplay> ruleDisplay;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::GameObject> levelTextBg;
    engine::Ref<engine::GameObject> VipPanel;
    engine::Ref<engine::GameObject> redFade;
    engine::Ref<engine::TextMesh> moneyText;
    engine::Ref<engine::Text> moneyUiText;
    engine::Ref<engine::GameObject> tutFade;
    engine::Ref<engine::Text> tutText;
    engine::Ref<engine::GameObject> tutTextBg;
    std::vector<engine::Ref<engine::Transform>> table;
    int tutorialIndex = 0;
    std::vector<TutorialData> tutorialData;
    // The first-person camera rig the tutorial turns and moves.
    engine::Ref<engine::Transform> cameraLook;
    engine::Ref<engine::Transform> playerHead;
    engine::Ref<engine::GameObject> immersiveBoard;
    engine::CoroutineHandle reviveCor;
    engine::Ref<engine::GameObject> revivePanel;
    engine::Ref<engine::Text> reviveCounterText;
    engine::Ref<engine::Image> reviveFiller;
    // The player's view; visitors' eyes follow it.
    engine::Ref<engine::Camera> playerCamera;

    // [SECTION] stored progress, read and written through on every access
    // A stored number outside its range reads as the nearest value inside (one warning per key
    // and scene); setting and adding stop at the ends, so the numbers never overflow.
    static constexpr int kMaxLevel = 1'000'000'000;
    static int levelNum();
    static void setLevelNum(int value);
    // Level increments since the program started, including those at kMaxLevel.
    static int levelIncrements();
    static int Money();
    // Stores at once, never below 0; the on-screen and in-world numbers reach the value over 1 s.
    void setMoney(int value);
    // Adds `amount` (a negative one takes it), stopping at 0 and at the largest int: money
    // never goes negative or wraps.
    void AddMoney(int amount);
    static bool isTutorial();
    static void setIsTutorial(bool value);
    static int characterIndex();
    static void setCharacterIndex(int value);

    // [SECTION] lifecycle
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // [SECTION] levels and the queue
    void IncrementLevel();
    void ShowLevelNum();
    // Takes a body from the pool at the spawn pose and dresses it with the next preset; null
    // when the pool is empty.
    engine::Task<engine::Ref<Visitor>> SpawnVisitorAsync();

    // [SECTION] screen buttons
    void GetRewardCash();
    void OpenSetting();
    void RemoveAds();

    // [SECTION] tutorial
    void StartTutorial();
    void NextTutorial();
    void EndTutorial();
    // The player's way out of the guided steps: the tutorial ends as if its last step had ended,
    // and the level and its rules come up.
    void SkipTutorial();
    void PointCamTowards(engine::Transform* target, float duration);
    // What items report: the current step ends if it waits for `cue`. Nothing happens outside
    // the tutorial or without a game scene.
    static void RaiseTutorialCue(TutorialCue cue);

    // [SECTION] VIP and revive offers (GameManagerOffers.cpp)
    // Once the special offer is off the screen, if it is on: one offer at a time.
    void ShowVipPanel();
    void VipPanelAccept();
    void VipPanelReject();
    void ShowRevivePanel();
    void Revive();
    void NoThanksRevived();

private:
    engine::Coroutine OpenVipPanel();
    engine::Coroutine ReviveCountdown();
    engine::Coroutine StartSequence();
    void ShowLevelAndRules();
    void Dress(const engine::Ref<Visitor>& visitor,
               const engine::Ref<Pellow_CharacterObject>& preset, const std::string& path);
    void WriteMoneyAtOnce(int value);
    TutorialData* CurrentStep();
    void ShowStep(int index);
    // The step's start event and its timer, 1 s after it is shown.
    void BeginStep();
    engine::Tween stepTimer_;
};

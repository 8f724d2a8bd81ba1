/*
 * Keeps the player's stored progress, brings visitors in and steps through the tutorial. Level,
 * money, the tutorial flag and the character index live in Prefs and are read back on each call,
 * so they outlast the manager. Awake publishes `instance` and opens the tutorial; Start then runs
 * a coroutine that spawns the first visitor, and in the tutorial a second. A tutorial step goes
 * from StartTutorial through ShowStep to BeginStep, and a cue or its timer ends it through
 * NextTutorial. The delayed arrow and start calls look the step up again when they fire, because
 * the index may have moved on.
 */
#include "game/session/GameManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/session/Settings.h"
#include "game/session/SoundManager.h"
#include "game/visitors/Visitor.h"
#include "game/visitors/VisitorPool.h"
#include "services/ads/AdsManager.h"
#include "services/ads/Placement.h"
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

// The last out-of-range value warned about per key, so a bad number is reported once rather
// than on every read.
std::map<std::string, int, std::less<>>& WarnedValues() {
    static std::map<std::string, int, std::less<>> warned;
    return warned;
}

void WarnOnce(const char* key, int stored, const std::string& taken) {
    // try_emplace leaves an existing entry alone, so a known key stays silent while its number
    // repeats and is logged again when a different bad number turns up.
    auto [warned, isNew] = WarnedValues().try_emplace(key, stored);
    if (!isNew && warned->second == stored) return;
    warned->second = stored;
    engine::Log::Warning("Stored '{}' is {}; {}", key, stored, taken);
}

// Only the returned value is clamped; the bad number stays in Prefs until the next write. A stored
// level of 0 reads as 1.
int ReadInRange(const char* key, int fallback, int low, int high) {
    int stored = Prefs::GetInt(key, fallback);
    int value = std::clamp(stored, low, high);
    if (value != stored)
        WarnOnce(key, stored, fmt::format("{} is used (range {}..{})", value, low, high));
    return value;
}

// A flag is true only when it is 1; anything but 0 and 1 was written by something else.
bool ReadFlag(const char* key, int fallback) {
    int stored = Prefs::GetInt(key, fallback);
    if (stored != 0 && stored != 1) WarnOnce(key, stored, "it reads as false");
    return stored == 1;
}

// Counts level-ups since the program started; it is neither stored nor reset by a new manager.
int levelIncrementCount = 0;

}  // namespace

// [SECTION] stored progress

int GameManager::levelNum() {
    return ReadInRange(kLevelKey, 1, 1, kMaxLevel);
}
// At kMaxLevel a further increment is clamped back, so the level stays there.
void GameManager::setLevelNum(int value) {
    Prefs::SetInt(kLevelKey, std::clamp(value, 1, kMaxLevel));
}
int GameManager::levelIncrements() {
    return levelIncrementCount;
}
int GameManager::Money() {
    return ReadInRange(kMoneyKey, 0, 0, std::numeric_limits<int>::max());
}
bool GameManager::isTutorial() {
    return ReadFlag(kTutorialKey, 1);
}
void GameManager::setIsTutorial(bool value) {
    Prefs::SetInt(kTutorialKey, value ? 1 : 0);
}
// Returned unchecked: SpawnVisitorAsync tests it against characterCount before use.
int GameManager::characterIndex() {
    return Prefs::GetInt(kCharacterKey, 0);
}
void GameManager::setCharacterIndex(int value) {
    Prefs::SetInt(kCharacterKey, value);
}

void GameManager::AddMoney(int amount) {
    // Added in 64 bits, since the sum may not fit an int: 2147483000 + 1000 is stored as
    // 2147483647 instead of wrapping to a negative. A deduction larger than the balance leaves 0.
    int64_t sum = int64_t{Money()} + amount;
    setMoney(static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int>::max())));
}

// The new amount is stored at once and only the labels take a second to catch up, so read the
// balance through Money(), not from the text. The tween callbacks hold their own Ref and test it,
// because a label may be gone before the tween ends.
void GameManager::setMoney(int value) {
    value = std::max(value, 0);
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
    // A new manager starts with an empty record, so values that are still bad are reported again.
    WarnedValues().clear();
    AdsManager::isTutorial.Set(Ref<engine::Object>(this), [] { return GameManager::isTutorial(); });
    if (AdsManager::instance) AdsManager::instance->ShowMaxBanner(Placement::Banner);
    WriteMoneyAtOnce(Money());
    SetShown(tutFade, isTutorial());
    if (isTutorial()) {
        // Must be set before Start spawns anyone: index 0 during the tutorial is what places the
        // first visitor near the stand.
        setCharacterIndex(0);
        StartTutorial();
    }
    SetShown(immersiveBoard, FbRemoteValues::immersiveBoard);
}

void GameManager::Start() {
    StartCoroutine(StartSequence());
}

void GameManager::OnDestroy() {
    // Cleared only while it still points here; a newer manager that has already taken over in its
    // Awake keeps its place.
    if (instance.get() == this) instance.Reset();
}

engine::Coroutine GameManager::StartSequence() {
    if (AdsManager::instance) AdsManager::instance->ArmAdBreak(*this);

    engine::Task<Ref<Visitor>> first = SpawnVisitorAsync();
    co_await first;
    Ref<Visitor> visitor = first.Result();
    if (!visitor) co_return;
    // Every third level brings a VIP: levels 3, 6, 9 and so on.
    visitor->isVip = levelNum() % 3 == 0;
    visitor->gameObject().SetActive(true);
    if (!isTutorial()) co_return;

    // The tutorial's first visitor walks straight to the stand; the second queues behind it.
    currentVisitor = visitor;
    // Someone may have started waiting while the first visitor was loading; then no second one is
    // spawned.
    if (waitingVisitor) co_return;
    engine::Task<Ref<Visitor>> second = SpawnVisitorAsync();
    co_await second;
    Ref<Visitor> next = second.Result();
    if (!next) co_return;
    // The second visitor is judged one level ahead: at level 2 the first is no VIP, but the second
    // is, as 3 % 3 is 0.
    next->isVip = (levelNum() + 1) % 3 == 0;
    next->gameObject().SetActive(true);
}

// [SECTION] levels and the queue

void GameManager::IncrementLevel() {
    setLevelNum(levelNum() + 1);
    ++levelIncrementCount;
    ShowLevelAndRules();
}

void GameManager::ShowLevelNum() {
    // A label already on screen is left as it is, so the rules are not drawn again; IncrementLevel
    // skips this test.
    if (levelText && levelText->gameObject().activeInHierarchy()) return;
    ShowLevelAndRules();
}

void GameManager::ShowLevelAndRules() {
    // During the tutorial only the label's text is set; its background and the rules stay
    // untouched.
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

// Takes a visitor from the pool, waits for its look to load and moves the character index on. The
// result is empty without both positions or a pooled visitor, and the index then stays put.
// Callers must set isVip and activate the visitor themselves.
engine::Task<Ref<Visitor>> GameManager::SpawnVisitorAsync() {
    if (!spawnPos || !standPos) co_return Ref<Visitor>();
    engine::Vector3 position = spawnPos->position();
    engine::Quaternion rotation = spawnPos->rotation();
    // Only the tutorial's first visitor matches: the index has moved on by the second, which
    // starts at spawnPos unless there is just one character.
    if (isTutorial() && characterIndex() == 0) {
        position = standPos->position() + engine::Vector3(0.0f, 0.0f, 4.0f);
        rotation = standPos->rotation();
    }
    Visitor* taken =
        VisitorPool::instance ? VisitorPool::instance->GetVisitor(position, rotation) : nullptr;
    if (taken == nullptr) co_return Ref<Visitor>();
    // Held as a Ref because loading can take several frames, and Dress tests whether the visitor
    // is still there.
    Ref<Visitor> visitor(taken);

    int index = characterIndex();
    if (index < 0 || index >= characterCount) {
        engine::Log::Warning("Stored '{}' is {}; 0 is used (range 0..{})", kCharacterKey, index,
                             characterCount - 1);
        index = 0;
    }
    std::string path = charactersPath + std::to_string(index);
    auto request = engine::Resources::LoadAsync<Pellow_CharacterObject>(path);
    while (!request->isDone())
        co_await engine::NextFrame();
    Dress(visitor, request->asset(), path);

    // Advances even when no preset was loaded, so one bad file cannot hold up the rotation. With 5
    // characters, index 4 is followed by 0.
    setCharacterIndex((index + 1) % characterCount);
    co_return visitor;
}

// A visitor reset meanwhile is dressed all the same: it comes out of the pool in this look.
// Without a preset (Resources has said what is wrong with its file) it keeps the look it had.
void GameManager::Dress(const Ref<Visitor>& visitor, const Ref<Pellow_CharacterObject>& preset,
                        const std::string& path) {
    if (!preset || !visitor || !visitor->outfitSystem) return;
    visitor->outfitSystem->characterData = preset;
    visitor->outfitSystem->LoadFromObject();
    visitor->ChooseVoice();
    engine::Log::Info("{} wears {}", visitor->gameObject().name, path);
}

// [SECTION] screen buttons

void GameManager::GetRewardCash() {
    SoundManager::PlayButtonClick();
    if (!AdsManager::instance) return;
    Ref<GameManager> self(this);
    // The money is added only in the ad's callback, by which time the manager may be gone, hence
    // the tested Ref.
    AdsManager::instance->ShowRewardedAd(Placement::Cash, [self] {
        if (self) self->AddMoney(1000);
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
    // Copied now, so the delayed ShowStep shows the step that was scheduled even if tutorialIndex
    // changes during the delay.
    int index = tutorialIndex;
    Tween::DelayedCall(step->startDelay, *this, [this, index] { ShowStep(index); });
}

// The text at once, the arrow 0.5 s and the start event 1 s later (of the step current then),
// and the view and the camera rig on their way.
void GameManager::ShowStep(int index) {
    if (index >= static_cast<int>(tutorialData.size())) return;
    TutorialData& shown = tutorialData[index];
    SetShown(tutTextBg, true);
    if (tutText) tutText->text = shown.tutorialText;
    Tween::DelayedCall(0.5f, *this, [this] {
        if (TutorialData* now = CurrentStep()) SetShown(now->arrow, true);
    });
    Tween::DelayedCall(1.0f, *this, [this] { BeginStep(); });
    if (shown.lookTowards) PointCamTowards(shown.lookTowards.get(), shown.lookDuration);
    if (shown.moveTowards && cameraLook)
        Tween::Move(*cameraLook, shown.moveTowards->position(), shown.moveDuration);
}

void GameManager::BeginStep() {
    TutorialData* now = CurrentStep();
    if (now == nullptr) return;
    Fire(now->onTutorialStepStart);
    // A late start call of the step before can begin this step too: one timer.
    if (now->advanceAfter > 0.0f && !stepTimer_.IsActive())
        stepTimer_ = Tween::DelayedCall(now->advanceAfter, *this, [this] {
            // The flag is read when the timer fires, so a tutorial that ended meanwhile is not
            // advanced.
            if (isTutorial()) NextTutorial();
        });
}

void GameManager::RaiseTutorialCue(TutorialCue cue) {
    GameManager* game = instance.get();
    if (game == nullptr || !isTutorial()) return;
    TutorialData* step = game->CurrentStep();
    if (step == nullptr) return;
    for (TutorialCue awaited : step->waitsFor)
        if (awaited == cue) {
            engine::Log::Info("Tutorial {}", game->tutorialIndex);
            game->NextTutorial();
            // Leaves at the first match: a cue listed twice in waitsFor must still advance only
            // one step.
            return;
        }
}

void GameManager::NextTutorial() {
    // The old timer has to go first. Left running, it would cut the next step short, and
    // BeginStep, finding it active, would not start that step's own timer.
    stepTimer_.Kill();
    if (TutorialData* step = CurrentStep()) {
        SetShown(step->arrow, false);
        // Fired before the index moves, so a handler still sees the finished step as the current
        // one.
        Fire(step->onTutorialStepEnd);
    }
    tutorialIndex += 1;
    if (tutorialIndex < static_cast<int>(tutorialData.size())) {
        StartTutorial();
    } else {
        setIsTutorial(false);
        SetShown(tutTextBg, false);
        engine::Log::Info("Tutorial complete");
    }
}

void GameManager::SkipTutorial() {
    if (!isTutorial()) return;
    stepTimer_.Kill();
    if (TutorialData* step = CurrentStep()) SetShown(step->arrow, false);
    // Past the last step CurrentStep is null, so arrow and start calls still pending do nothing.
    // Unlike NextTutorial, skipping does not fire the step's end event.
    tutorialIndex = static_cast<int>(tutorialData.size());
    setIsTutorial(false);
    SetShown(tutTextBg, false);
    SetShown(tutFade, false);
    EndTutorial();
    // Has to follow the cleared flag, since ShowLevelAndRules shows the rules only outside the
    // tutorial.
    ShowLevelNum();
}

void GameManager::EndTutorial() {
    // Undoes what PointCamTowards did to both transforms, leaving the rig and the head with no
    // local turn.
    if (cameraLook) Tween::LocalRotate(*cameraLook, engine::Quaternion::identity(), 0.3f);
    if (playerHead) Tween::LocalRotate(*playerHead, engine::Quaternion::identity(), 0.3f);
}

// One timeline: after 0.5 s the rig turns to the target's heading, then the head looks at it,
// then the step current at that moment hears that the look has ended.
void GameManager::PointCamTowards(engine::Transform* target, float duration) {
    Ref<engine::Transform> aim(target);
    engine::Sequence::Create()
        .AppendInterval(0.5f)
        .AppendCallback([this, aim, duration] {
            if (!aim || !cameraLook || !playerHead) return;
            engine::Vector3 towards = aim->position() - playerHead->position();
            // Heading about the vertical axis only, with 0 along +z: a target at equal x and z
            // offsets gives 45 degrees. Its height is left to the head's turn.
            float yaw = std::atan2(towards.x, towards.z) * engine::Mathf::Rad2Deg;
            Tween::Rotate(*cameraLook, engine::Quaternion::Euler(0.0f, yaw, 0.0f), duration * 0.5f);
        })
        .AppendInterval(duration * 0.5f)
        .AppendCallback([this, aim, duration] {
            if (!aim || !playerHead) return;
            // Measured again rather than reused, because the head or the target may have moved
            // while the rig turned.
            engine::Vector3 look = aim->position() - playerHead->position();
            Tween::Rotate(*playerHead, engine::Quaternion::LookRotation(look), duration);
        })
        .AppendInterval(duration)
        .AppendCallback([this] {
            if (TutorialData* now = CurrentStep()) Fire(now->onLookEnd);
        })
        .SetUpdate(true)
        .SetTarget(Ref<engine::Object>(this));
}

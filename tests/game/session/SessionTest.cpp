/*
 * Checks the game's stored progress, level and rule display, tutorial steps and sound switches,
 * with objects built by hand instead of a loaded scene. Each test starts on an empty in-memory
 * store, wires only the fields it needs, calls the component and then advances simulated time
 * until delayed effects have happened. Level, money, tutorial and sound switches live in that
 * store and are read through static getters, so they act as shared state between the components.
 * Checks on timed behaviour sit a little before and after the expected moment.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/session/GameManager.h"
#include "game/session/RandomRuleDisplay.h"
#include "game/session/Settings.h"
#include "game/session/SoundManager.h"
#include "tests/support/EngineTest.h"

using engine::Color;
using engine::GameObject;
using engine::Prefs;
using engine::testing::EngineTest;

namespace {

class SessionTest : public EngineTest {
protected:
    // Replaces the store before each test, so values written by one test cannot reach the next and
    // unset keys show their defaults.
    void SetUp() override { Prefs::OpenInMemory(); }

    // A rule display with `count` rules, both pictures each.
    RandomRuleDisplay* MakeRules(int count) {
        GameObject* board = Make("Board");
        auto* display = board->AddComponent<RandomRuleDisplay>();
        for (int i = 0; i < count; ++i) {
            Rule rule;
            rule.uiImg = Make("Ui", &board->transform())->AddComponent<engine::Image>();
            // Each board picture gets a material of its own, so the tint of one rule can be
            // checked apart from the others.
            rule.boardImg =
                engine::Primitives::Create(engine::PrimitiveType::Quad, "Board Picture",
                                           engine::Material::Create("Rule"), &board->transform());
            display->ruleList.push_back(rule);
        }
        return display;
    }
    // Counts by the UI picture alone, so every rule in the list must have one; whether the board
    // picture agrees has to be checked separately.
    static int Shown(const RandomRuleDisplay& display) {
        int shown = 0;
        for (const Rule& rule : display.ruleList)
            shown += rule.uiImg->gameObject().activeSelf() ? 1 : 0;
        return shown;
    }

    // Silent mono audio at 8000 samples a second, so 1.0 s makes 8000 zero samples. The caller
    // owns the clip and hands out raw pointers, and must keep it alive while they are in use.
    std::unique_ptr<engine::AudioClip> Clip(float seconds) {
        return std::make_unique<engine::AudioClip>(
            "clip", std::vector<int16_t>(static_cast<size_t>(seconds * 8000), 0), 1, 8000);
    }
};

// [SECTION] stored values

TEST_F(SessionTest, FreshInstallDefaultsAndOnlyOneReadsAsTrue) {
    EXPECT_EQ(GameManager::levelNum(), 1);
    EXPECT_EQ(GameManager::Money(), 0);
    EXPECT_TRUE(GameManager::isTutorial());
    EXPECT_EQ(GameManager::characterIndex(), 0);
    EXPECT_TRUE(Settings::isMusic());
    EXPECT_TRUE(Settings::isSfx());
    EXPECT_TRUE(Settings::isVibration());

    // 2 is neither the default nor 1: a getter that tested for non-zero would still read true
    // here.
    for (const char* key : {"isTutorial", "Music", "Sfx", "Vibration"})
        Prefs::SetInt(key, 2);
    EXPECT_FALSE(GameManager::isTutorial());
    EXPECT_FALSE(Settings::isMusic());
    EXPECT_FALSE(Settings::isSfx());
    EXPECT_FALSE(Settings::isVibration());

    GameManager::setIsTutorial(true);
    EXPECT_EQ(Prefs::GetInt("isTutorial"), 1);
    GameManager::setLevelNum(12);
    EXPECT_EQ(Prefs::GetInt("Level"), 12);
}

// Stored numbers come from outside the game's control (an old version, another program, a
// hand-edited file): out of range they read as the nearest sane value, with one warning.
TEST_F(SessionTest, StoredProgressOutOfRangeReadsAsTheNearestSaneValue) {
    // The level and money columns are both expected readings. The key a row does not store keeps
    // its default, which is why the money rows expect level 1 and the level rows expect money 0.
    struct Case {
        const char* key;
        int stored;
        int level;
        int money;
        int warnings;
    };
    const Case cases[] = {
        {"Level", -5, 1, 0, 1},
        {"Level", 0, 1, 0, 1},
        {"Level", INT_MAX, GameManager::kMaxLevel, 0, 1},
        {"Level", 7, 7, 0, 0},
        {"money", -1000, 1, 0, 1},
        {"money", INT_MAX, 1, INT_MAX, 0},
    };
    for (const Case& c : cases) {
        // A fresh store drops the key of the previous row, which would otherwise still affect the
        // other getter.
        Prefs::OpenInMemory();
        // The log carries on across the rows, so each row compares the count with what was there
        // before it.
        int warnings = log().Count("Stored '");
        Prefs::SetInt(c.key, c.stored);
        // Repeated reads show that the warning is not given per read: for a stored level of -5,
        // three level readings come back as 1 but only one warning is logged.
        for (int read = 0; read < 3; ++read) {
            EXPECT_EQ(GameManager::levelNum(), c.level) << c.key << " " << c.stored;
            EXPECT_EQ(GameManager::Money(), c.money) << c.key << " " << c.stored;
        }
        EXPECT_EQ(log().Count("Stored '") - warnings, c.warnings) << c.key << " " << c.stored;
    }
}

TEST_F(SessionTest, LevelAndMoneyStopAtTheirEndsInsteadOfOverflowing) {
    auto* game = Make("GameManager")->AddComponent<GameManager>();
    GameManager::setLevelNum(GameManager::kMaxLevel);
    // Taken beforehand because the count is static; the test relies on the difference, not on a
    // starting value.
    int increments = GameManager::levelIncrements();
    game->IncrementLevel();
    EXPECT_EQ(GameManager::levelNum(), GameManager::kMaxLevel);
    EXPECT_EQ(GameManager::levelIncrements(), increments + 1) << "the completion still counts";

    // 500 below the top, so adding 1000 would pass it by 500; the sum has to be limited without
    // overflowing an int.
    game->setMoney(INT_MAX - 500);
    game->AddMoney(1000);
    EXPECT_EQ(GameManager::Money(), INT_MAX);
    // INT_MAX + INT_MIN is -1, just below the lower end, so the balance stops at 0.
    game->AddMoney(INT_MIN);
    EXPECT_EQ(GameManager::Money(), 0);
    // Read from the store directly, since the getter would also turn a stored -20 into 0: the
    // setter itself must limit the value before writing it.
    game->setMoney(-20);
    EXPECT_EQ(Prefs::GetInt("money"), 0);
}

TEST_F(SessionTest, MoneyIsStoredAtOnceAndShownOverOneSecond) {
    GameObject* holder = Make("GameManager");
    auto* game = holder->AddComponent<GameManager>();
    game->moneyUiText = Make("Money")->AddComponent<engine::Text>();
    game->moneyText = Make("Till")->AddComponent<engine::TextMesh>();
    game->setMoney(1500);
    EXPECT_EQ(Prefs::GetInt("money"), 1500);
    // The store already holds the new sum while the text is still on its way, so the displayed
    // number must not be used as the balance.
    EXPECT_NE(game->moneyUiText->text, "1500");
    Advance(1.1f);
    EXPECT_EQ(game->moneyUiText->text, "1500");
    EXPECT_EQ(game->moneyText->text, "1500");
}

// [SECTION] levels and rules

TEST_F(SessionTest, IncrementLevelShowsTextAndDrawsRulesOnlyOutsideTheTutorial) {
    for (bool tutorial : {false, true}) {
        GameManager::setIsTutorial(tutorial);
        GameManager::setLevelNum(2);
        auto* game = Make("GameManager")->AddComponent<GameManager>();
        GameObject* badge = Make("Level Bg");
        game->levelTextBg = badge;
        game->levelText = Make("Level", &badge->transform())->AddComponent<engine::Text>();
        game->ruleDisplay = MakeRules(6);
        // Everything starts hidden, so whatever is visible afterwards was brought up by the level
        // change and not left over from the set-up.
        game->ruleDisplay->HideAll();
        game->ruleDisplay->gameObject().SetActive(false);
        badge->SetActive(false);
        Step();

        game->IncrementLevel();
        Advance(0.2f);
        // The text changes in both passes, from level 2 to 3; only the badge and the rules depend
        // on the tutorial flag.
        EXPECT_EQ(game->levelText->text, "Level 3");
        EXPECT_EQ(badge->activeSelf(), !tutorial);
        EXPECT_EQ(Shown(*game->ruleDisplay) > 0, !tutorial);

        // Already shown: the rules stay as drawn.
        if (!tutorial) {
            std::vector<bool> before;
            for (const Rule& rule : game->ruleDisplay->ruleList)
                before.push_back(rule.uiImg->gameObject().activeSelf());
            game->ShowLevelNum();
            Advance(0.2f);
            for (size_t i = 0; i < before.size(); ++i)
                EXPECT_EQ(game->ruleDisplay->ruleList[i].uiImg->gameObject().activeSelf(),
                          before[i]);
        }
    }
}

TEST_F(SessionTest, RulesDrawOneToFourDistinctWithOneTintEach) {
    RandomRuleDisplay* display = MakeRules(8);
    Step();
    EXPECT_EQ(Shown(*display), 0);
    std::set<int> counts;
    // Many draws, because the number of rules is random and the set must end up holding each count
    // from 1 to 4. Eight rules leave room for four different ones.
    for (int draw = 0; draw < 300; ++draw) {
        display->ShowRandomRules();
        int shown = Shown(*display);
        counts.insert(shown);
        ASSERT_GE(shown, 1);
        ASSERT_LE(shown, 4);  // also: nothing of the last draw is left over
        for (Rule& rule : display->ruleList) {
            // The two pictures of a rule must switch together, or the panel and the board would
            // show different rules.
            ASSERT_EQ(rule.uiImg->gameObject().activeSelf(),
                      rule.boardImg->gameObject().activeSelf());
            // A hidden rule may carry any tint, so only the visible ones are checked.
            if (!rule.uiImg->gameObject().activeSelf()) continue;
            Color tint = rule.uiImg->color;
            // Pure green or pure red, and the board picture must have the same one as the UI
            // picture.
            EXPECT_TRUE(tint == Color(0, 1, 0, 1) || tint == Color(1, 0, 0, 1));
            EXPECT_TRUE(rule.boardImg->material()->color() == tint);
        }
    }
    EXPECT_EQ(counts, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(SessionTest, RuleWithOnePictureShowsOnlyThatOne) {
    RandomRuleDisplay* display = MakeRules(1);
    // The draw has to check each picture for null by itself. With a single rule in the list there
    // is nothing else to pick, so the result does not depend on chance.
    display->ruleList[0].boardImg = nullptr;
    display->ShowRandomRules();
    EXPECT_TRUE(display->ruleList[0].uiImg->gameObject().activeSelf());
}

// [SECTION] tutorial

TEST_F(SessionTest, TutorialStepsAdvanceAndTheLastSwitchesTheTutorialOff) {
    auto* game = Make("GameManager")->AddComponent<GameManager>();
    game->tutText = Make("Text")->AddComponent<engine::Text>();
    game->tutTextBg = Make("Text Bg");
    game->tutTextBg->SetActive(false);
    std::vector<std::string> events;
    for (int i = 0; i < 3; ++i) {
        TutorialData step;
        step.tutorialText = "step " + std::to_string(i);
        step.arrow = Make("Arrow");
        step.arrow->SetActive(false);
        // The index is copied into the callback while the event list is captured by reference, so
        // the list must outlive the callbacks' last call.
        step.onTutorialStepStart = [&events, i] { events.push_back("start " + std::to_string(i)); };
        step.onTutorialStepEnd = [&events, i] { events.push_back("end " + std::to_string(i)); };
        game->tutorialData.push_back(step);
    }
    game->tutorialData[1].startDelay = 2.0f;
    game->StartTutorial();
    Advance(1.2f);
    EXPECT_TRUE(game->tutTextBg->activeSelf());
    EXPECT_EQ(game->tutText->text, "step 0");
    EXPECT_TRUE(game->tutorialData[0].arrow->activeSelf());

    game->NextTutorial();
    EXPECT_FALSE(game->tutorialData[0].arrow->activeSelf());
    Advance(1.0f);
    EXPECT_EQ(game->tutText->text, "step 0");  // step 1 waits for its start delay
    // 3.5 s after the previous step ended, which covers the 2 s start delay with time to spare for
    // the text to appear.
    Advance(2.5f);
    EXPECT_EQ(game->tutText->text, "step 1");
    game->NextTutorial();
    Advance(1.2f);
    // Reaching the last step is not enough; the flag stays on until that step is ended too.
    EXPECT_TRUE(GameManager::isTutorial());
    game->NextTutorial();
    EXPECT_FALSE(GameManager::isTutorial());
    EXPECT_FALSE(game->tutTextBg->activeSelf());
    // One past the last step: with three steps the index rests at 3, so it is no longer valid for
    // the list.
    EXPECT_EQ(game->tutorialIndex, 3);
    EXPECT_EQ(events, (std::vector<std::string>{"start 0", "end 0", "start 1", "end 1", "start 2",
                                                "end 2"}));
}

// A step ends on a cue it waits for or on its own timer; other cues pass it by, and a timer
// whose step ended early does not end the next one.
TEST_F(SessionTest, TutorialStepsEndOnTheCuesTheyWaitForOrTheirTimer) {
    GameManager::setIsTutorial(true);
    auto* game = Make("GameManager")->AddComponent<GameManager>();
    game->tutorialData.resize(4);
    // Either cue is enough. The stamp alone moves the tutorial on below, without the tool ever
    // being grabbed.
    game->tutorialData[0].waitsFor = {TutorialCue::GrabbedTool, TutorialCue::GrabbedStamp};
    game->tutorialData[1].waitsFor = {TutorialCue::Stamped};
    game->tutorialData[1].advanceAfter = 2.0f;
    game->tutorialData[2].waitsFor = {TutorialCue::Threw};
    game->tutorialData[2].advanceAfter = 1.0f;
    game->StartTutorial();
    Step();

    GameManager::RaiseTutorialCue(TutorialCue::Threw);
    EXPECT_EQ(game->tutorialIndex, 0) << "not a cue step 0 waits for";
    GameManager::RaiseTutorialCue(TutorialCue::GrabbedStamp);
    EXPECT_EQ(game->tutorialIndex, 1);
    // Leaves step 1 partway through its timer, so that its cue ends it while the timer is still
    // pending.
    Advance(1.5f);
    GameManager::RaiseTutorialCue(TutorialCue::Stamped);
    EXPECT_EQ(game->tutorialIndex, 2) << "ended by its cue before its timer";
    // Long enough for a leftover timer to show. The timer counts from a step's start, which comes
    // about 1 s after the switch to it, so step 1's would run out about 3 s after its switch, or
    // 1.5 s after this cue. Step 2's own runs out at about 2 s, between the checks at 1.8 s and
    // 2.2 s.
    Advance(1.8f);
    EXPECT_EQ(game->tutorialIndex, 2) << "step 1's timer went with step 1";
    Advance(0.4f);
    EXPECT_EQ(game->tutorialIndex, 3) << "step 2 ended by its own timer, 1 s after its start";
    // Step 3 exists and waits for exactly the cue raised next, so only the cleared flag can hold
    // the index at 3.
    GameManager::setIsTutorial(false);
    game->tutorialData[3].waitsFor = {TutorialCue::Sold};
    GameManager::RaiseTutorialCue(TutorialCue::Sold);
    EXPECT_EQ(game->tutorialIndex, 3) << "no cue counts outside the tutorial";
}

TEST_F(SessionTest, SkippingTheTutorialEndsItForGoodAndBringsUpTheLevel) {
    // A level other than the default 1, so the text checked later must come from the stored level.
    GameManager::setLevelNum(4);
    auto* game = Make("GameManager")->AddComponent<GameManager>();
    game->tutText = Make("Text")->AddComponent<engine::Text>();
    game->tutTextBg = Make("Text Bg");
    game->tutFade = Make("Fade");
    GameObject* badge = Make("Level Bg");
    badge->SetActive(false);
    game->levelTextBg = badge;
    game->levelText = Make("Level", &badge->transform())->AddComponent<engine::Text>();
    game->ruleDisplay = MakeRules(6);
    game->ruleDisplay->HideAll();
    std::vector<std::string> ends;
    for (int i = 0; i < 3; ++i) {
        TutorialData step;
        step.arrow = Make("Arrow");
        step.onTutorialStepEnd = [&ends, i] { ends.push_back("end " + std::to_string(i)); };
        game->tutorialData.push_back(step);
    }
    game->StartTutorial();
    // Gives step 0 time to come up, so the skip happens in the middle of a step, with its arrow
    // and text to clear away.
    Advance(1.2f);
    ASSERT_TRUE(game->tutorialData[0].arrow->activeSelf());

    game->SkipTutorial();
    Advance(0.2f);
    EXPECT_FALSE(GameManager::isTutorial());
    // The index jumps from 0 straight past the end, the same resting place as after finishing all
    // three steps.
    EXPECT_EQ(game->tutorialIndex, 3);
    EXPECT_FALSE(game->tutTextBg->activeSelf());
    EXPECT_FALSE(game->tutFade->activeSelf());
    EXPECT_FALSE(game->tutorialData[0].arrow->activeSelf());
    EXPECT_TRUE(ends.empty()) << "the steps' own end events are for finished steps";
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_EQ(game->levelText->text, "Level 4");
    EXPECT_GT(Shown(*game->ruleDisplay), 0);
    game->NextTutorial();  // a late report of a step's action changes nothing
    EXPECT_FALSE(GameManager::isTutorial());
}

// [SECTION] sound switches

TEST_F(SessionTest, SoundPlaysOnlyWhatTheSwitchesAllow) {
    auto clip = Clip(1.0f);
    auto voice = Clip(1.0f);
    GameObject* holder = Make("SoundManager");
    auto* sound = holder->AddComponent<SoundManager>();
    sound->musicAudioSource = Make("Music")->AddComponent<engine::AudioSource>();
    sound->sfxAudioSource = Make("Sfx")->AddComponent<engine::AudioSource>();
    sound->voiceOverAudioSource = Make("Voice")->AddComponent<engine::AudioSource>();
    sound->buttonclick = clip.get();
    sound->menuMusic = clip.get();
    auto* settings = Make("Settings")->AddComponent<Settings>();
    // The first frame starts the menu music; the calls below need the sources to be wired before
    // it.
    Step();
    EXPECT_TRUE(sound->musicAudioSource->isPlaying());

    // The handlers take the value of a toggle: 0 switches off and 1 switches on. The sound effects
    // switch covers button clicks and voice lines as well.
    settings->OnSfxUpdate(0.0f);
    SoundManager::PlayButtonClick();
    SoundManager::PlaySfx(clip.get());
    SoundManager::PlayVo(voice.get());
    EXPECT_FALSE(sound->sfxAudioSource->isPlaying());
    EXPECT_FALSE(sound->voiceOverAudioSource->isPlaying());

    settings->OnMusicUpdate(0.0f);
    EXPECT_FALSE(sound->musicAudioSource->isPlaying());
    // A request made while music is off must not start the source, even with a valid clip.
    SoundManager::PlayMusic(clip.get());
    EXPECT_FALSE(sound->musicAudioSource->isPlaying());
    Advance(0.5f);
    settings->OnMusicUpdate(1.0f);
    EXPECT_TRUE(sound->musicAudioSource->isPlaying());
    // Music switched back on starts from the beginning of the clip; it neither resumes nor counts
    // the half second spent off.
    EXPECT_FLOAT_EQ(sound->musicAudioSource->time(), 0.0f);

    // One voice line at a time: a second request while the first plays is dropped.
    settings->OnSfxUpdate(1.0f);
    // A second clip of the same length, so only the pointer held by the source can tell which
    // request won.
    auto other = Clip(1.0f);
    SoundManager::PlayVo(voice.get());
    SoundManager::PlayVo(other.get());
    EXPECT_EQ(sound->voiceOverAudioSource->clip.get(), voice.get());
}

TEST_F(SessionTest, MuteTurnsBothOffThenOnWithoutMovingTheToggles) {
    auto* settings = Make("Settings")->AddComponent<Settings>();
    settings->SoundIconCross = Make("Cross");
    settings->sfxSlider = Make("Sfx Toggle")->AddComponent<engine::Slider>();
    Step();
    EXPECT_FALSE(settings->SoundIconCross->activeSelf());
    EXPECT_EQ(settings->sfxSlider->value(), 1.0f);
    settings->ToggleSounds();
    EXPECT_FALSE(Settings::isSfx());
    EXPECT_FALSE(Settings::isMusic());
    EXPECT_TRUE(settings->SoundIconCross->activeSelf());
    // The toggle still shows on while the stored switch is off, so the store and not the slider
    // tells whether sound is allowed.
    EXPECT_EQ(settings->sfxSlider->value(), 1.0f);
    settings->ToggleSounds();
    EXPECT_TRUE(Settings::isSfx());
    EXPECT_TRUE(Settings::isMusic());
    EXPECT_FALSE(settings->SoundIconCross->activeSelf());
}

}  // namespace

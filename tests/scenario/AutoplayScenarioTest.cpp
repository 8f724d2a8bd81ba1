// The whole game, played headless by the built-in player and by a script, through the same
// on-screen controls a person uses.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/ApplicationOptions.h"
#include "engine/app/CommandLine.h"
#include "engine/assets/Resources.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedReachability.h"
#include "engine/platform/ScriptedWebClient.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/Autoplay.h"
#include "game/outfits/DummyWearable.h"
#include "game/player/PlayerInteraction.h"
#include "game/session/GameManager.h"
#include "game/shop/RewardedPropsHandler.h"
#include "game/tools/Stamp.h"
#include "game/visitors/Visitor.h"
#include "scenes/game/GameScenes.h"
#include "scenes/game/RewardedShelf.h"
#include "scenes/game/SceneKit.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "services/ads/AdRemoteValues.h"
#include "tests/support/SourceAssets.h"
#include "tests/support/TempPath.h"

namespace {

struct RunResult {
    int exitCode = -1;
    nlohmann::json report;
    std::vector<std::string> log;
};

// Once per visitor at the counter, puts the stamp the built-in player did not choose into its
// hand, as a slip of the hand or a stamp knocked into it would.
class WrongStampInHand : public engine::Behaviour {
public:
    int* handed = nullptr;

    void Update() override {
        GameManager* game = GameManager::instance.get();
        auto* player = engine::World::Current().FindObjectOfType<AutoPlayer>();
        if (game == nullptr || player == nullptr || !game->playerInteraction) return;
        Visitor* visitor = game->currentVisitor.get();
        if (visitor == nullptr || visitor->visitorState != VisitorState::Checking ||
            visitor == handedTo_.get())
            return;
        for (Stamp* stamp : engine::World::Current().FindObjectsOfType<Stamp>()) {
            if (stamp->stampType == player->decision()) continue;
            game->playerInteraction->TryGrab(*stamp);
            handedTo_ = visitor;
            ++*handed;
        }
    }

private:
    engine::Ref<Visitor> handedTo_;
};

// Stands in for the tutorial's hat step: when the tutorial waits for a hat to be pulled off, a
// loose hat lands on the counter as a thrown one would (or, with `leaveAHat` off, none), and the
// step ends.
class HatPulledOff : public engine::Behaviour {
public:
    bool leaveAHat = true;

    void Update() override {
        GameManager* game = GameManager::instance.get();
        if (game == nullptr || !GameManager::isTutorial() || game->tutorialIndex != 2 || done_)
            return;
        if (!leaveAHat) {
            game->NextTutorial();
            done_ = true;
            return;
        }
        if (!hat_) {
            engine::Ref<engine::GameObject> loose =
                engine::Resources::Load<engine::GameObject>("Wardrobe/Loose/Hat_Fedora");
            engine::GameObject* copy = engine::Instantiate(*loose);
            copy->transform().setPosition(game->table.front()->position() +
                                          engine::Vector3::up() * 0.2f);
            copy->SetActive(true);
            hat_ = copy->GetComponent<DummyWearable>();
            return;
        }
        hat_->Drop();  // after its first frame, which locks a new loose item in place
        game->NextTutorial();
        done_ = true;
    }

private:
    engine::Ref<DummyWearable> hat_;
    bool done_ = false;
};

// Three plain props on the rewarded stands, as a prop builder would offer them, once the game
// scene has its stands.
class PropsOnTheStands : public engine::Behaviour {
public:
    void Update() override {
        RewardedPropsHandler* shelf = RewardedPropsHandler::instance.get();
        if (shelf == nullptr || shelf == offeredTo_.get()) return;
        for (const char* name : {"prop_taser", "prop_bomb", "prop_hammer"}) {
            engine::GameObject* prop = engine::GameObject::Create(name);
            prop->AddComponent<engine::Rigidbody>();
            prop->AddComponent<engine::BoxCollider>()->setSize({0.25f, 0.2f, 0.3f});
            auto* grabbable = prop->AddComponent<Grabbable>();
            grabbable->getBackToTable = false;
            grabbable->adSprite = scenekit::LoadSprite(std::string("icons/") + name);
            OfferForAds(*shelf, *grabbable);
        }
        offeredTo_ = shelf;
    }

private:
    engine::Ref<RewardedPropsHandler> offeredTo_;
};

class AutoplayScenario : public ::testing::Test {
protected:
    void SetUp() override {
        // Unique per process: other checkouts on the same machine run these same tests.
        dataDir_ = engine::testing::UniqueTempPath(
            "doorkeeper-scenario-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
    }
    void TearDown() override {
        if (!HasFailure()) std::filesystem::remove_all(dataDir_);
    }
    // A fresh install for the next run: no stored progress, an empty log.
    void StartOver() {
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
    }

    RunResult Play(std::vector<std::string> arguments,
                   std::function<void(engine::Application&)> onStarted = {}) {
        arguments.insert(arguments.end(), {"--headless", "--data-dir", dataDir_.string(), "--log",
                                           (dataDir_ / "run.log").string()});
        engine::CommandLine commandLine;
        engine::ApplicationOptions::Declare(commandLine);
        DeclareAutoplayOptions(commandLine);
        std::string error;
        RunResult result;
        EXPECT_TRUE(commandLine.Parse(arguments, error)) << error;
        engine::ApplicationOptions options;
        EXPECT_TRUE(engine::ApplicationOptions::From(commandLine, options, error)) << error;
        EXPECT_TRUE(ReadAutoplayOptions(commandLine, error)) << error;
        {
            // The loader's services ask the network: the run stays off it, and sees it up.
            engine::Platform::Install(std::make_unique<engine::ScriptedReachability>());
            engine::Platform::Install(std::make_unique<engine::ScriptedWebClient>());
            engine::Application application(options, GameBuildList());
            InstallAutoplay(application);
            if (onStarted)
                application.onStarted = [previous = application.onStarted,
                                         onStarted](engine::Application& app) {
                    previous(app);
                    onStarted(app);
                };
            ::testing::internal::CaptureStdout();
            result.exitCode = application.Run(nullptr);
            std::string out = ::testing::internal::GetCapturedStdout();
            std::string last = out.substr(out.rfind('{'));
            result.report = nlohmann::json::parse(last);
        }
        std::ifstream log(dataDir_ / "run.log");
        for (std::string line; std::getline(log, line);)
            result.log.push_back(line);
        return result;
    }

    int Count(const RunResult& run, const std::string& text) const {
        int count = 0;
        for (const std::string& line : run.log)
            count += line.find(text) != std::string::npos;
        return count;
    }

    // The index of the first log line holding `text`, or the log's length.
    size_t Find(const RunResult& run, const std::string& text) const {
        for (size_t i = 0; i < run.log.size(); ++i)
            if (run.log[i].find(text) != std::string::npos) return i;
        return run.log.size();
    }

    // A script file in the run's data folder, for --script.
    std::string Script(const std::string& name, const std::string& text) const {
        std::filesystem::path file = dataDir_ / name;
        std::ofstream(file) << text;
        return file.string();
    }

    std::filesystem::path dataDir_;
};

TEST_F(AutoplayScenario, PlaysLevelsThroughTheControlsAndCarriesProgressToTheNextRun) {
    RunResult first =
        Play({"--autoplay", "--levels", "4", "--seed", "7", "--pref", "isTutorial=0"});
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_EQ(first.report["levels_completed"], 4);
    EXPECT_EQ(first.report["level"], 5);
    EXPECT_GE(first.report["visitors_spawned"].get<int>(), 5);
    EXPECT_GT(Count(first, "Stamp Green") + Count(first, "Stamp Red"), 0);
    EXPECT_EQ(Count(first, "VIP offer"), 1) << "level 3's VIP is answered once";

    RunResult second = Play({"--autoplay", "--levels", "1", "--seed", "8"});
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(second.report["level"], 6);
}

#ifdef DOORKEEPER_GAME
// From the second launch on a data folder the app-open ad shows at start. Headless, the simulated
// viewer closes it; a press on its close button in the same frame used to land on the settings
// gear under it, and the panel stayed open over Play. Each launch is a process of its own, as a
// person's would be.
TEST_F(AutoplayScenario, EveryLaunchOnOneDataFolderGetsFromTheMenuIntoTheGame) {
    for (int launch = 1; launch <= 3; ++launch) {
        SCOPED_TRACE(launch);
        std::filesystem::path log = dataDir_ / ("launch" + std::to_string(launch) + ".log");
        std::string command = std::string(DOORKEEPER_GAME) +
                              " --headless --autoplay --levels 2 --pref isTutorial=0 --data-dir " +
                              dataDir_.string() + " --log " + log.string() + " 2>/dev/null";
        FILE* game = popen(command.c_str(), "r");
        ASSERT_NE(game, nullptr);
        std::string out;
        for (char chunk[512]; fgets(chunk, sizeof chunk, game) != nullptr;)
            out += chunk;
        EXPECT_EQ(pclose(game), 0);
        nlohmann::json report = nlohmann::json::parse(out.substr(out.rfind('{')));
        EXPECT_EQ(report["levels_completed"], 2);
        RunResult run;
        std::ifstream lines(log);
        for (std::string line; std::getline(lines, line);)
            run.log.push_back(line);
        if (launch > 1) {
            EXPECT_GE(Count(run, "APPOPEN ad shown"), 1) << "the case it is about";
        }
    }
}
#endif

// The settings panel's reset, pressed as a finger would, starts the level over and keeps money.
TEST_F(AutoplayScenario, AScriptPressesSettingsThenResetAndTheLevelStartsOver) {
    RunResult run = Play({"--script",
                          Script("reset.txt",
                                 "at 3.5 press play\nafter 6 press settings\nafter 1 press reset\n"
                                 "wait 2\n"),
                          "--pref", "Level=4", "--pref", "money=250", "--pref", "isTutorial=0"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(Count(run, "is not on screen"), 0);
    EXPECT_EQ(run.report["level"], 1);
    EXPECT_EQ(run.report["money"], 250);
}

// Walking with the stick to the shop corner puts the shopkeeper in reach of the aim.
TEST_F(AutoplayScenario, AScriptWalksToTheShopCornerAndAimsAtTheShopkeeper) {
    RunResult run = Play({"--script",
                          Script("shop.txt",
                                 "at 3.5 press play\nafter 6 move left 1.4\nwait 2\n"
                                 "look shopkeeper\nwait 3\n"),
                          "--pref", "isTutorial=0"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(Count(run, "no stick on screen"), 0);
    EXPECT_GE(Count(run, "Input: aimed at Shopkeeper"), 1);
}

// A key chosen on the controls page is stored and still works in the next run.
TEST_F(AutoplayScenario, ARebindingOnTheControlsPageSurvivesARestart) {
    RunResult first = Play({"--script",
                            Script("bind.txt",
                                   "at 3.5 press settings\nafter 0.5 press controls\n"
                                   "after 0.5 press bind-grab\nafter 0.5 key J\n"
                                   "after 0.5 press bind-use\nafter 0.5 key J\n"
                                   "after 0.5 press controls-close\nafter 0.5 press close\n"
                                   "wait 0.5\n"),
                            "--pref", "isTutorial=0"});
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_EQ(Count(first, "is not on screen"), 0);

    RunResult second = Play({"--script",
                             Script("grab.txt",
                                    "at 3.5 press play\nafter 6 look StampGreen\nafter 2 key G\n"
                                    "after 1 key J\nwait 1\n"),
                             "--pref", "isTutorial=0"});
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(Count(second, "Grab Pressed"), 1);
    EXPECT_LT(Find(second, "Input: key J"), Find(second, "Grab Pressed"))
        << "J grabs now, and G does nothing";
}

TEST_F(AutoplayScenario, TheWrongStampInHandIsPutAsideAndTheChosenOneUsed) {
    int handed = 0;
    RunResult run = Play({"--autoplay", "--levels", "3", "--seed", "5", "--pref", "isTutorial=0"},
                         [&handed](engine::Application&) {
                             engine::GameObject* holder = engine::GameObject::Create("Saboteur");
                             engine::DontDestroyOnLoad(*holder);
                             holder->AddComponent<WrongStampInHand>()->handed = &handed;
                         });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.report["levels_completed"], 3);
    EXPECT_GE(handed, 3);
    std::vector<std::string> chosen, stamped;
    for (const std::string& line : run.log) {
        for (std::string colour : {"Green", "Red"}) {
            bool decision = line.find("Autoplay: stamping level") != std::string::npos;
            if (decision && line.ends_with(" " + colour)) chosen.push_back(colour);
            if (line.ends_with("info: Stamp " + colour)) stamped.push_back(colour);
        }
    }
    ASSERT_GE(stamped.size(), 3u);
    ASSERT_GE(chosen.size(), stamped.size());
    EXPECT_EQ(stamped, std::vector<std::string>(chosen.begin(), chosen.begin() + stamped.size()))
        << "every visitor gets the stamp that was chosen for it";
}

// On a fresh install the built-in player waits for the tutorial's hat step and pulls the first
// visitor's hat off, which ends that step.
TEST_F(AutoplayScenario, OnAFreshInstallTheBuiltInPlayerPullsTheTutorialHatOff) {
    RunResult run = Play({"--autoplay", "--levels", "1"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(Count(run, "Tutorial 2"), 1);
    EXPECT_LT(Find(run, "info: Wearable"), Find(run, "Hat_Fedora_Loose grabbed!"));
    EXPECT_LT(Find(run, "Hat_Fedora_Loose grabbed!"), Find(run, "Tutorial 2"));
}

// Seed 7 takes the first visitor's hat and puts it on the bare head of the second; every visitor
// is dressed in the next preset.
TEST_F(AutoplayScenario, TheBuiltInPlayerTakesClothingOffOneVisitorAndPutsItOnTheNext) {
    RunResult run = Play({"--autoplay", "--levels", "2", "--seed", "7", "--pref", "isTutorial=0"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.report["levels_completed"], 2);
    size_t taken = Find(run, "Autoplay: taking the Hat off Visitor (0)");
    size_t worn = Find(run, "Hat_Fedora put on Visitor (1)");
    EXPECT_LT(taken, Find(run, "info: Wearable"));
    EXPECT_LT(Find(run, "Wear Pressed"), worn);
    EXPECT_LT(worn, run.log.size());
    EXPECT_EQ(Count(run, "left out a clothes move"), 0);
    EXPECT_EQ(Count(run, "Characters/Character"), Count(run, " wears Characters/Character"))
        << "no preset was refused";
    for (const char* dressed : {"wears Characters/Character0", "wears Characters/Character1",
                                "wears Characters/Character2"})
        EXPECT_EQ(Count(run, dressed), 1) << dressed;
}

// The documented script: the hat comes off visitor 1 and goes on visitor 2, wherever the thrown
// hat comes to rest: with seeds 2, 16 and 23 behind the jet pack or the water gun, with 3 and 8
// on the floor at first.
TEST_F(AutoplayScenario, TheHatSwapScriptPutsTheFirstVisitorsHatOnTheSecond) {
    std::filesystem::path script =
        engine::testing::SourceAssets().parent_path() / "docs" / "scripts" / "hat-swap.txt";
    for (const char* seed : {"1", "2", "3", "8", "16", "23"}) {
        SCOPED_TRACE(std::string("seed ") + seed);
        StartOver();
        RunResult run = Play({"--script", script.string(), "--pref", "isTutorial=0", "--pref",
                              "CharacterIndex=0", "--seed", seed});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(Count(run, "Script line"), 0) << "no button missing, nothing out of sight";
        EXPECT_LT(Find(run, "info: Wearable"), Find(run, "info: Dummy"));
        EXPECT_LT(Find(run, "Wear Pressed"), Find(run, "Hat_Fedora put on Visitor (1)"));
        EXPECT_LT(Find(run, "Hat_Fedora put on Visitor (1)"), run.log.size());
    }
}

// [SECTION] the rough half: fists and props

std::string ScriptFile(const std::string& name) {
    return (engine::testing::SourceAssets().parent_path() / "tests/scenario/scripts" / name)
        .string();
}

// The messages of the log lines that start with `prefix`, in order.
std::vector<std::string> Messages(const std::vector<std::string>& log, const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& line : log) {
        size_t at = line.find("] info: ");
        if (at != std::string::npos && line.compare(at + 8, prefix.size(), prefix) == 0)
            found.push_back(line.substr(at + 8));
    }
    return found;
}

// Eight punches make the visitor furious; its punch reaches the doorkeeper behind the counter
// and opens the revive offer. Revived, play goes on; refused, the level starts over.
TEST_F(AutoplayScenario, ThePunchScriptMakesTheVisitorFuriousAndBothAnswersToReviveWork) {
    RunResult run = Play({"--script", ScriptFile("punch_revive.txt"), "--pref", "isTutorial=0"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(Count(run, "is not on screen"), 0);
    std::vector<std::string> counts = Messages(run.log, "AngryCount ");
    ASSERT_GE(counts.size(), 7u);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(counts[i], "AngryCount " + std::to_string(i + 1));
    EXPECT_EQ(Messages(run.log, "Furious ").size(), 2u);
    EXPECT_EQ(Messages(run.log, "Revive offer").size(), 2u);
    EXPECT_LT(Find(run, "Furious "), Find(run, "Dist "));
    EXPECT_LT(Find(run, "Dist "), Find(run, "Revive offer"));
    EXPECT_LT(Find(run, "Revived"), Find(run, "Not revived"));
    EXPECT_EQ(Count(run, "Scene 'Game' loaded"), 2) << "refused, the level starts over";
    EXPECT_EQ(run.report["level"], 1);
}

// Each of the ten props leaves its grab event, its sound and the visitor's reaction in the
// log; nine on the first visitor, which is then stamped, and the jet pack carries off the
// second: the level advances once per visitor.
TEST_F(AutoplayScenario, ThePropsScriptUsesEveryPropAndEachVisitorCompletesOneLevel) {
    // The remote values of the script's own command, without the ad break's pop-up.
    std::string error;
    ASSERT_TRUE(sdk::RemoteConfig::SetSource(ScriptFile("no_ad_break.json"), error)) << error;
    RunResult run =
        Play({"--script", ScriptFile("props_each.txt"), "--pref", "isTutorial=0", "--seed", "5"});
    sdk::RemoteConfig::Reset();
    AdRemoteValues::RestoreDefaults();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(Count(run, "is not on screen"), 0);
    struct Mark {
        const char* prop;
        const char* sound;
        const char* reaction;
    };
    const Mark marks[] = {
        {"Taser", "Sfx taser_zap", "Electrocute Visitor"},
        {"Pistol", "Sfx pistol_shot", "AngryCount 1"},
        {"BoxingGlove", "Sfx glove_hit", "AngryCount 3"},
        {"BaseballBat", "Sfx bat_hit", "AngryCount 4"},
        {"WaterGun", "Sfx loop water_spray_loop", "Getting wet"},
        {"FlameThrower", "Sfx loop flame_loop", "Burning Visitor"},
        {"Spray", "Sfx loop spray_hiss_loop", "Spray on"},
        {"Hammer", "Sfx hammer_hit", "AngryCount"},
        {"Bomb", "Sfx bomb_explosion", "Bomb blast"},
        {"JetPack", "Sfx jet_thrust", "Rejected through jet pack"},
    };
    for (const Mark& mark : marks) {
        size_t grabbed = Find(run, std::string("Korvu_") + mark.prop + "_Grab");
        ASSERT_LT(grabbed, run.log.size()) << mark.prop;
        std::vector<std::string> after(run.log.begin() + static_cast<long>(grabbed), run.log.end());
        auto seen = [&](const std::string& text) {
            for (const std::string& line : after)
                if (line.find(text) != std::string::npos) return true;
            return false;
        };
        EXPECT_TRUE(seen(mark.sound)) << mark.prop;
        EXPECT_TRUE(seen(mark.reaction)) << mark.prop;
    }
    EXPECT_EQ(Count(run, "Rejected through jet pack"), 1);
    EXPECT_EQ(Count(run, "GoingCasinoPos1") + Count(run, "GoingRejectedPos1"), 1);
    EXPECT_EQ(run.report["levels_completed"], 2);
    EXPECT_EQ(run.report["level"], 3);
}

// The built-in player punches and uses props now and then; whatever comes of it (a visitor
// knocked down, blown over, carried off), the queue goes on and never runs out of bodies.
TEST_F(AutoplayScenario, AutoplayWithPropsAndPunchesKeepsTheQueueGoing) {
    RunResult run =
        Play({"--autoplay", "--levels", "30", "--seed", "11", "--pref", "isTutorial=0"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.report["levels_completed"], 30);
    EXPECT_EQ(Count(run, "No visitors available in pool!"), 0);
    EXPECT_GE(Count(run, "Autoplay: the "), 3) << "props used";
    EXPECT_GE(Count(run, "punch"), 1);
}

// Between decisions the built-in player now and then buys at a rack and sells to the shopkeeper;
// the sale's event goes to analytics, and the report's money adds up.
TEST_F(AutoplayScenario, ALongRunBuysAndSellsAndItsMoneyAddsUp) {
    RunResult run = Play({"--autoplay", "--levels", "12", "--seed", "7", "--pref", "isTutorial=0",
                          "--pref", "money=500"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_GE(Count(run, "ItemBuyButtonPressed"), 1);
    EXPECT_GE(Count(run, "Sell Pressed"), 1);
    EXPECT_GE(Count(run, "Korvu_Sell_"), 1) << "the sale's event goes to analytics";
    const nlohmann::json& report = run.report;
    EXPECT_GT(report["money_spent"].get<int>(), 0);
    EXPECT_EQ(report["money"].get<int>(),
              500 + report["money_earned"].get<int>() - report["money_spent"].get<int>());
    EXPECT_EQ(Count(run, "Autoplay: left out"), 0);
}

// With seed 4 a throw's spot, chosen where the player stood on an earlier level, was still set
// when a stamp in hand had to go aside from the counter: it lay under his feet, beyond where the
// look turns, and the seventh level stood still. The spot is chosen again where he stands.
TEST_F(AutoplayScenario, AThrowAsideAimsFromWhereThePlayerStandsNow) {
    RunResult run = Play({"--autoplay", "--levels", "7", "--seed", "4", "--pref", "isTutorial=0"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.report["levels_completed"], 7);
}

// The tutorial's selling step: the built-in player fetches the hat lying on the counter, takes it
// to the shopkeeper and sells it, and the step ends.
TEST_F(AutoplayScenario, TheTutorialsSaleIsMadeWithTheClothingLyingAbout) {
    RunResult run = Play({"--autoplay", "--levels", "1", "--seed", "3"}, [](engine::Application&) {
        engine::GameObject* holder = engine::GameObject::Create("Hat Puller");
        engine::DontDestroyOnLoad(*holder);
        holder->AddComponent<HatPulledOff>();
    });
    EXPECT_EQ(Count(run, "Autoplay: to sell clothing"), 1);
    EXPECT_EQ(Count(run, "Korvu_Sell_Hat_Fedora"), 1);
    EXPECT_EQ(Count(run, "Tutorial 3"), 1);
    EXPECT_LT(Find(run, "Sell Pressed"), Find(run, "Tutorial 3"));
}

// With nothing to sell, the selling step does not stop the built-in player: it plays on (and its
// clothes moves bring it something to sell).
TEST_F(AutoplayScenario, TheBuiltInPlayerPlaysOnWhenTheTutorialAsksForASaleOfNothing) {
    RunResult run = Play({"--autoplay", "--levels", "2", "--seed", "11"}, [](engine::Application&) {
        engine::GameObject* holder = engine::GameObject::Create("Hat Puller");
        engine::DontDestroyOnLoad(*holder);
        holder->AddComponent<HatPulledOff>()->leaveAHat = false;
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.report["levels_completed"], 2);
}

// On a fresh install the hat the built-in player pulls off for the tutorial is the one it sells
// for the next step.
TEST_F(AutoplayScenario, OnAFreshInstallTheTutorialsHatIsSoldToTheShopkeeper) {
    RunResult run = Play({"--autoplay", "--levels", "1", "--seed", "11"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_LT(Find(run, "Tutorial 2"), Find(run, "Korvu_Sell_Hat_Fedora"));
    EXPECT_LT(Find(run, "Korvu_Sell_Hat_Fedora"), Find(run, "Tutorial 3"));
    EXPECT_LT(Find(run, "Tutorial 3"), run.log.size());
    EXPECT_EQ(run.report["money"], 120) << "the fedora's price";
}

// With props on the stands, the ad break's pop-up opens and the built-in player answers it: a
// prop for a rewarded ad, or no thanks and the interstitial.
TEST_F(AutoplayScenario, TheAdBreaksOfferOpensAndIsAnswered) {
    std::string error;
    ASSERT_TRUE(sdk::RemoteConfig::SetSource(
        Script("values.json", R"({"timerAdDelay": 4, "delayBtwAds": 1})"), error))
        << error;
    RunResult run = Play({"--autoplay", "--levels", "6", "--seed", "5", "--pref", "isTutorial=0"},
                         [](engine::Application&) {
                             engine::GameObject* holder = engine::GameObject::Create("Props");
                             engine::DontDestroyOnLoad(*holder);
                             holder->AddComponent<PropsOnTheStands>();
                         });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_GE(Count(run, "placement 'Timer_ad'") + Count(run, "Showing MRec"), 1);
    EXPECT_GE(Count(run, "for placement 'Special_item_popup'") +
                  Count(run, "for placement 'Inter_timer_ad'"),
              1);
    sdk::RemoteConfig::Reset();
    AdRemoteValues::RestoreDefaults();
}

// A fresh install's first three levels: the tutorial's hat and sale, its end, and the third
// level (a VIP's) completed after it. A stamping step that a missed swing ended does not stop
// the built-in player from deciding.
TEST_F(AutoplayScenario, AFreshInstallPlaysTheTutorialThroughAndThenItsLevels) {
    RunResult run = Play({"--autoplay", "--levels", "3"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.report["levels_completed"], 3);
    EXPECT_LT(Find(run, "Tutorial 2"), Find(run, "Tutorial 3"));
    EXPECT_LT(Find(run, "Tutorial 3"), Find(run, "Tutorial complete"));
    EXPECT_LT(Find(run, "Tutorial complete"), run.log.size());
}

// The done-when of a fresh install's analyzer steps: the analyzer, not a stamp, is the last
// item taken before "Tutorial 4", and it is in the visitor's mouth before "Tutorial 5".
TEST_F(AutoplayScenario, OnAFreshInstallTheBreathAnalyzerPassesItsTwoTutorialSteps) {
    RunResult run = Play({"--autoplay", "--levels", "1"});
    EXPECT_EQ(run.exitCode, 0);
    size_t step4 = Find(run, "info: Tutorial 4");
    ASSERT_LT(step4, run.log.size());
    std::string lastGrab;
    for (size_t i = 0; i < step4; ++i)
        if (run.log[i].ends_with(" grabbed!")) lastGrab = run.log[i];
    EXPECT_TRUE(lastGrab.ends_with("info: BreathAnalyzer grabbed!")) << lastGrab;
    EXPECT_LT(step4, Find(run, "Breath analyzer in the mouth"));
    EXPECT_LT(Find(run, "Breath analyzer in the mouth"), Find(run, "info: Tutorial 5"));
    EXPECT_LT(Find(run, "info: Tutorial 5"), run.log.size());
    EXPECT_EQ(Count(run, "did not come to the breath analyzer's step"), 0);
}

// The inspection script people run by hand: each tool on the visitor at the counter, and the
// log tells what each measured against what the visitor really is.
TEST_F(AutoplayScenario, TheInspectionScriptUsesEveryToolOnTheVisitor) {
    RunResult run = Play(
        {"--script", ScriptFile("inspect_tools.txt"), "--pref", "isTutorial=0", "--seed", "5"});
    EXPECT_EQ(run.exitCode, 0);
    const std::regex line(R"(\[f \d+ t ([0-9.]+)\] \w+: (.*))");
    const std::regex needle(
        R"(Breath analyzer in the mouth of .*: needle at ([0-9.]+) \(drunkVal ([-0-9.]+)\))");
    const std::regex reading(R"(Temperature gun reads ([0-9.]+) °C \(.*, bodyTemp ([0-9.]+)\))");
    std::vector<float> scans;
    int needles = 0;
    int readings = 0;
    for (const std::string& text : run.log) {
        std::smatch at, found;
        if (!std::regex_match(text, at, line)) continue;
        std::string message = at[2];
        if (message == "Scan") scans.push_back(std::stof(at[1]));
        if (std::regex_match(message, found, needle)) {
            ++needles;
            EXPECT_NEAR(std::stof(found[1]), std::clamp(std::stof(found[2]), 0.0f, 1.0f), 0.005f);
        }
        if (std::regex_match(message, found, reading)) {
            ++readings;
            EXPECT_NEAR(std::stof(found[1]), std::stof(found[2]), 0.5f + 0.05f) << message;
        }
    }
    ASSERT_EQ(scans.size(), 2u) << "three presses within 3.5 s scan twice";
    EXPECT_GE(scans[1] - scans[0], 3.0f);
    EXPECT_EQ(Count(run, "XRayTablet grabbed!"), 1);
    EXPECT_GE(readings, 2);
    EXPECT_EQ(needles, 1);
}

}  // namespace

#include "game/autoplay/AutoPlayer.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/player/PlayerInteraction.h"
#include "game/session/GameManager.h"
#include "game/session/MainMenu.h"
#include "game/tools/Stamp.h"
#include "game/visitors/Visitor.h"
#include "sdk/ads/HouseAdCanvas.h"

namespace {

const char* StampName(StampType type) {
    return type == StampType::Green ? "StampGreen" : "StampRed";
}

bool Shown(const engine::Ref<engine::GameObject>& panel) {
    return panel && panel->activeInHierarchy();
}

}  // namespace

void AutoPlayer::Start() {
    random_.seed(seed);
}

void AutoPlayer::Update() {
    if (done_ || !driver || !report) return;
    if (CloseHouseAd()) return;
    if (GameManager::instance) {
        InGame();
    } else {
        InMenu();
    }
}

bool AutoPlayer::PressSpaced(const std::string& button) {
    float now = engine::Time::time();
    if (now - lastPress_ < kPressSpacing) return false;
    if (!driver->Press(button)) return false;
    lastPress_ = now;
    return true;
}

void AutoPlayer::InMenu() {
    if (engine::World::Current().FindObjectOfType<MainMenu>() != nullptr) PressSpaced("play");
}

void AutoPlayer::Finish(int exitCode, const std::string& why) {
    done_ = true;
    failed = exitCode != 0;
    if (failed) {
        engine::Log::Error("Autoplay: {}", why);
        std::fprintf(stderr, "doorkeeper: autoplay: %s\n", why.c_str());
    } else {
        engine::Log::Info("Autoplay: {}", why);
    }
    if (engine::Application* app = engine::Application::Current()) app->Quit(exitCode);
}

void AutoPlayer::InGame() {
    GameManager& game = *GameManager::instance;
    if (report->levelsCompleted >= levels) {
        if (finishedAt_ < 0) finishedAt_ = engine::Time::time();
        Visitor* next = game.currentVisitor.get();
        bool atCounter = next != nullptr && (next->visitorState == VisitorState::Checking ||
                                             next->visitorState == VisitorState::VipOffer);
        if (atCounter || engine::Time::time() - finishedAt_ > kFinishWait) {
            Finish(0, fmt::format("{} levels completed", report->levelsCompleted));
            return;
        }
    } else if (report->levelSeconds() > RunReport::kLevelTimeLimit) {
        Finish(1, fmt::format("level {} was not finished within {:.0f} s of game time",
                              GameManager::levelNum(), RunReport::kLevelTimeLimit));
        return;
    }
    if (AnswerOffers()) return;

    PlayerInteraction* hands = game.playerInteraction.get();
    Visitor* visitor = game.currentVisitor.get();
    if (hands == nullptr) return;
    bool inspecting = visitor != nullptr && visitor->visitorState == VisitorState::Checking &&
                      !visitor->stamped && report->levelsCompleted < levels;
    if (!inspecting) {
        if (!hands->grabbedObject)
            TakeStamp(wanted_);
        else
            driver->LookAt("queue");
        return;
    }
    Decide(*visitor);
}

void AutoPlayer::Decide(Visitor& visitor) {
    GameManager& game = *GameManager::instance;
    PlayerInteraction& hands = *game.playerInteraction;
    if (deciding_.get() != &visitor) {
        deciding_ = &visitor;
        wanted_ = random_() % 2 == 0 ? StampType::Green : StampType::Red;
        engine::Log::Info("Autoplay: stamping level {} {}", GameManager::levelNum(),
                          StampTypeName(wanted_));
    }
    auto* held = dynamic_cast<Stamp*>(hands.grabbedObject.get());
    if (held == nullptr) {
        if (hands.grabbedObject)
            PressSpaced("throw");
        else
            TakeStamp(wanted_);
        return;
    }
    if (held->stampType != wanted_) {
        PressSpaced("throw");
        return;
    }
    driver->LookAt("visitor");
    // Swing once the stamp is settled in the hand and the view is on the visitor.
    if (driver->aimed() && held->grabbed && !held->swinging() && !hands.targetedObject)
        PressSpaced("use");
}

void AutoPlayer::TakeStamp(StampType type) {
    PlayerInteraction& hands = *GameManager::instance->playerInteraction;
    driver->LookAt(StampName(type));
    Grabbable* target = hands.targetedObject.get();
    auto* stamp = dynamic_cast<Stamp*>(target);
    if (driver->aimed() && stamp != nullptr && stamp->stampType == type) PressSpaced("grab");
}

bool AutoPlayer::AnswerOffers() {
    GameManager& game = *GameManager::instance;
    bool vip = Shown(game.VipPanel);
    bool revive = Shown(game.revivePanel);
    if (!vip && !revive) {
        offerSeen_ = -1.0f;
        offerPressed_ = false;
        return false;
    }
    driver->StopLooking();
    float now = engine::Time::time();
    if (offerSeen_ < 0) {
        offerSeen_ = now;
        offerAccept_ = random_() % 2 == 0;
    }
    // An accepted offer is pressed once; if its reward does not come, it is refused later.
    bool accept = offerAccept_ && now - offerSeen_ < kOfferPatience;
    if (accept && offerPressed_) return true;
    const char* button = vip ? (accept ? "accept" : "refuse") : (accept ? "revive" : "nothanks");
    if (PressSpaced(button) && accept) offerPressed_ = true;
    return true;
}

// A full-screen ad on screen is watched to its end and closed with its button.
bool AutoPlayer::CloseHouseAd() {
    sdk::ads::HouseAdCanvas* ads = sdk::ads::HouseAdCanvas::Find();
    if (ads == nullptr || !ads->cardOpen()) return false;
    driver->StopLooking();
    if (!ads->countdownOver()) return true;
    if (engine::Button* close = ads->closeButton()) {
        float now = engine::Time::time();
        if (now - lastPress_ >= kPressSpacing && driver->Press(*close)) lastPress_ = now;
    }
    return true;
}

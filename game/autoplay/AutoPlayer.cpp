#include "game/autoplay/AutoPlayer.h"

#include <algorithm>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/autoplay/PlayerWalk.h"
#include "game/outfits/DummyWearable.h"
#include "game/player/PlayerInteraction.h"
#include "game/session/GameManager.h"
#include "game/session/MainMenu.h"
#include "game/session/Settings.h"
#include "game/shop/SpecialOfferPanel.h"
#include "game/tools/Stamp.h"
#include "game/visitors/Visitor.h"
#include "sdk/ads/AdsControls.h"
#include "sdk/ads/HouseAdCanvas.h"

namespace {

const char* StampName(StampType type) {
    return type == StampType::Green ? "StampGreen" : "StampRed";
}

bool Shown(const engine::Ref<engine::GameObject>& panel) {
    return panel && panel->activeInHierarchy();
}

struct OfferButtons {
    const char* accept;
    const char* refuse;
};

}  // namespace

void AutoPlayer::Start() {
    random_.seed(seed);
    clothes_.Seed(seed);
    tools_.Seed(seed);
    props_.Seed(seed ^ 0x9409u);
    shop_.Seed(seed ^ 0x5A1E5u);
}

void AutoPlayer::Update() {
    if (done_ || !driver || !report) return;
    if (CloseHouseAd() || CloseUnwanted()) {
        clock_.HoldUp();
        return;
    }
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
    NoteHome(game);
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
    if (AnswerOffers()) {
        clock_.HoldUp();
        return;
    }

    PlayerInteraction* hands = game.playerInteraction.get();
    Visitor* visitor = game.currentVisitor.get();
    if (hands == nullptr) return;
    // Decided as soon as the visitor is called forward, so the stamp taken while it walks up is
    // the one it will get.
    if (visitor != nullptr && deciding_.get() != visitor) ChooseDecision(*visitor);
    if (TutorialMoves() || MoneyMoves()) return;
    bool inspecting = visitor != nullptr && visitor->visitorState == VisitorState::Checking &&
                      !visitor->stamped && report->levelsCompleted < levels;
    // The clothes moves first, then the inspection and the rough half, each with the hand free.
    if (inspecting &&
        (!MakeClothesMoves(*visitor) || !tools_.Step(*visitor, Moves()) || !props_.Step(Moves())))
        return;
    if (!HoldWantedStamp()) return;
    if (!inspecting) {
        driver->LookAt("queue");
        return;
    }
    StampVisitor();
}

// The tutorial's visitor is let in, as its steps say.
void AutoPlayer::ChooseDecision(Visitor& visitor) {
    deciding_ = &visitor;
    wanted_ = random_() % 2 == 0 ? StampType::Green : StampType::Red;
    if (GameManager::isTutorial()) {
        wanted_ = StampType::Green;
    } else {
        shop_.Plan();
    }
    engine::Log::Info("Autoplay: stamping level {} {}", GameManager::levelNum(),
                      StampTypeName(wanted_));
    props_.Begin(visitor, GameManager::isTutorial());
}

PlayerMoves AutoPlayer::Moves() {
    return {
        .driver = *driver,
        .hands = *GameManager::instance->playerInteraction,
        .press = [this](const std::string& button) { return PressSpaced(button); },
        .throwAside = [this] { ThrowAside(); },
    };
}

bool AutoPlayer::MakeClothesMoves(Visitor& visitor) {
    return clothes_.Step(visitor, Moves());
}

bool AutoPlayer::HoldWantedStamp() {
    PlayerInteraction& hands = *GameManager::instance->playerInteraction;
    auto* held = dynamic_cast<Stamp*>(hands.grabbedObject.get());
    if (held != nullptr && held->stampType == wanted_) return true;
    if (hands.grabbedObject) {
        ThrowAside();
    } else {
        TakeStamp(wanted_);
    }
    return false;
}

void AutoPlayer::StampVisitor() {
    PlayerInteraction& hands = *GameManager::instance->playerInteraction;
    auto* held = static_cast<Stamp*>(hands.grabbedObject.get());
    driver->LookAt("visitor");
    if (!AtHome()) return;
    // Swing once the stamp is settled in the hand and the view is on the visitor.
    if (driver->aimed() && held->grabbed && !held->swinging() && !hands.targetedObject)
        PressSpaced("use");
}

// Down at the floor behind the player, away from the counter: a throw along the counter could
// knock the other stamp off it or leave the thrown one lying in front of it. The spot is fixed
// once per throw, since the view turns towards it; but chosen afresh once the player has moved
// (a throw that ended another way leaves it behind), or it could lie under his feet, beyond
// where the look turns.
void AutoPlayer::ThrowAside() {
    PlayerInteraction& hands = *GameManager::instance->playerInteraction;
    if (!hands.playerCamera) return;
    engine::Transform& camera = *hands.playerCamera;
    engine::Vector3 eyes = PlayerWalk::Flat(camera.position());
    if (!throwAside_ || engine::Vector3::Distance(eyes, throwFrom_) > kThrowAsideMoved) {
        throwAside_ = InputDriver::AsidePoint(camera);
        throwFrom_ = eyes;
    }
    driver->LookAt(*throwAside_);
    if (driver->aimed() && PressSpaced("throw")) throwAside_.reset();
}

// Follows the stamp wherever it lies, also after a throw, and walks up to it when it lies out
// of reach. Whatever else stays in sight on the way (the other stamp, or clothing lying on top
// of it) is taken after a while, to be thrown aside.
void AutoPlayer::TakeStamp(StampType type) {
    PlayerInteraction& hands = *GameManager::instance->playerInteraction;
    driver->LookAt(StampName(type));
    auto* stamp = dynamic_cast<Stamp*>(hands.targetedObject.get());
    bool wanted = stamp != nullptr && stamp->stampType == type;
    bool inSight = hands.targetedObject || hands.targetedDummy;
    bool blocked = driver->aimed() && inSight && !wanted;
    if (driver->aimed() && !inSight) {
        WalkUpTo(StampName(type));
        return;
    }
    if (driver->aimed() && (wanted || inTheWay_.LongEnough(blocked, clock_.Now())))
        PressSpaced("grab");
}

// Only when it lies beyond the hands' reach: nearer, whatever the aim meets is no item.
void AutoPlayer::WalkUpTo(const std::string& target) {
    PlayerInteraction& hands = *GameManager::instance->playerInteraction;
    std::optional<engine::Vector3> at = InputDriver::ResolveTarget(target);
    if (!at || !hands.playerCamera ||
        engine::Vector3::Distance(hands.playerCamera->position(), *at) < hands.grabRange)
        return;
    PlayerWalk::WalkWithinAim(Moves(), *at);
}

// Where the player stands on the scene's first frame, before any walk: a level started over
// can send him after a stamp lying away before his first stamping.
void AutoPlayer::NoteHome(const GameManager& game) {
    if (homeOf_ == &game || !game.playerInteraction) return;
    homeOf_ = &game;
    home_ = PlayerWalk::Flat(game.playerInteraction->transform().position());
}

// Stamping is done from home.
bool AutoPlayer::AtHome() {
    GameManager& game = *GameManager::instance;
    engine::Vector3 here = PlayerWalk::Flat(game.playerInteraction->transform().position());
    return engine::Vector3::Distance(here, home_) < kHomeRadius ||
           PlayerWalk::WalkTo(Moves(), home_);
}

// More than one can be open (the revive offer comes up over anything): the one on top, whose
// two buttons a finger can reach, is answered.
bool AutoPlayer::AnswerOffers() {
    GameManager& game = *GameManager::instance;
    bool special = SpecialOfferPanel::IsOpen();
    if (!Shown(game.VipPanel) && !Shown(game.revivePanel) && !special) {
        offerSeen_ = -1.0f;
        offerPressed_ = -1.0f;
        return false;
    }
    driver->StopLooking();
    float now = engine::Time::time();
    if (offerSeen_ < 0) {
        offerSeen_ = now;
        offerAccept_ = random_() % 2 == 0;
        if (special) offerFirst_ = random_() % 2 == 0;
    }
    std::vector<OfferButtons> open;
    if (Shown(game.VipPanel)) open.push_back({"accept", "refuse"});
    if (Shown(game.revivePanel)) open.push_back({"revive", "nothanks"});
    if (special) open.push_back({offerFirst_ ? "offer1" : "offer2", "nothanks"});
    auto top = std::find_if(open.begin(), open.end(), [this](const OfferButtons& offer) {
        return driver->CanPress(offer.accept) && driver->CanPress(offer.refuse);
    });
    if (top == open.end()) return true;
    // An accepted offer is pressed again while its ad does not start (none is ready so soon
    // after the last one, say); if it never does, the offer is refused.
    bool accept = offerAccept_ && now - offerSeen_ < kOfferPatience;
    if (accept && offerPressed_ >= 0.0f && now - offerPressed_ < kOfferPressAgain) return true;
    if (PressSpaced(accept ? top->accept : top->refuse) && accept) offerPressed_ = now;
    return true;
}

// The player opens no alert, settings panel or controls page itself: whichever of them is on
// top is closed (an ad that could not be shown leaves an alert, for one).
bool AutoPlayer::CloseUnwanted() {
    const char* button = driver->CanPress("ok")               ? "ok"
                         : !Settings::IsOpen()                ? nullptr
                         : driver->CanPress("controls-close") ? "controls-close"
                                                              : "close";
    if (button == nullptr) return false;
    driver->StopLooking();
    PressSpaced(button);
    return true;
}

// A full-screen ad on screen is watched to its end and, when the player is its viewer, closed
// with its button.
bool AutoPlayer::CloseHouseAd() {
    sdk::ads::HouseAdCanvas* ads = sdk::ads::HouseAdCanvas::Find();
    if (ads == nullptr || !ads->cardOpen()) return false;
    driver->StopLooking();
    // The simulated viewer closes the ad itself; a press on its close button in the same frame
    // would be handled a frame later, on whatever lay under the ad.
    if (!sdk::ads::AdsControls::PlayerViewer() || !ads->countdownOver()) return true;
    if (engine::Button* close = ads->closeButton()) {
        float now = engine::Time::time();
        if (now - lastPress_ >= kPressSpacing && driver->Press(*close)) lastPress_ = now;
    }
    return true;
}

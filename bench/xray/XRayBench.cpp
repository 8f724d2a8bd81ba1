// What the X-ray tablet's camera costs a frame in a window: the game runs to the visitor at
// the counter, the tablet is taken up, and then its camera is switched on and off in short
// turns for about a minute, the frame times of each state kept apart. Taking turns in one run,
// and comparing each turn with the camera on to the turn after it, makes the figure hold on a
// machine whose load changes (other work, other programs), which two separate runs do not.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/windowed/xray_bench
//       --data-dir "$(mktemp -d)" --pref isTutorial=0 --seed 3      (one line)
//
// Prints one JSON line: frames and median and mean frame milliseconds with the camera on and
// off, and the median over the pairs of turns of what the camera added ("extra_ms").
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/app/windowed/WindowedRunner.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/player/PlayerInteraction.h"
#include "game/session/GameManager.h"
#include "game/session/MainMenu.h"
#include "game/tools/XRayTablet.h"
#include "game/visitors/Visitor.h"
#include "scenes/game/GameScenes.h"

namespace {

class XRayProbe : public engine::Behaviour {
public:
    static constexpr int kTurnFrames = 40;
    static constexpr int kSettleFrames = 8;  // after a switch, before its frames count
    static constexpr int kTurns = 100;

    void Update() override {
        if (menuFrames_ < kMenuFrames) PressPlay();
        XRayTablet* tablet = Tablet();
        if (tablet == nullptr || !tablet->XRayCam) return;
        if (!tablet->grabbed) {
            TakeUp(*tablet);
            return;
        }
        if (turn_ < 0) {
            if (tablet->XRayCam->enabled()) turn_ = 0;  // raised: the turns begin
            return;
        }
        Count(*tablet->XRayCam);
    }

private:
    static constexpr int kMenuFrames = 60;  // the menu is up and takes a press

    void PressPlay() {
        MainMenu* menu = engine::World::Current().FindObjectOfType<MainMenu>();
        if (menu != nullptr && ++menuFrames_ == kMenuFrames) menu->PlayButton();
    }

    static XRayTablet* Tablet() {
        GameManager* game = GameManager::instance.get();
        if (game == nullptr || !game->currentVisitor ||
            game->currentVisitor->visitorState != VisitorState::Checking)
            return nullptr;
        return engine::World::Current().FindObjectOfType<XRayTablet>();
    }

    void TakeUp(XRayTablet& tablet) {
        if (asked_) return;
        asked_ = true;
        if (PlayerInteraction* hands = GameManager::instance->playerInteraction.get())
            hands->TryGrab(tablet);
    }

    void Count(engine::Camera& camera) {
        if (frame_ >= kSettleFrames) turnFrames_.push_back(engine::Time::unscaledDeltaTime());
        if (++frame_ < kTurnFrames) return;
        bool on = turn_ % 2 == 0;
        std::vector<float>& all = on ? on_ : off_;
        all.insert(all.end(), turnFrames_.begin(), turnFrames_.end());
        (on ? onTurns_ : offTurns_).push_back(Median(turnFrames_));
        turnFrames_.clear();
        frame_ = 0;
        if (++turn_ == kTurns) {
            Report();
            return;
        }
        camera.setEnabled(turn_ % 2 == 0);
    }

    static float Median(std::vector<float> frames) {
        std::nth_element(frames.begin(), frames.begin() + frames.size() / 2, frames.end());
        return frames[frames.size() / 2];
    }

    static std::string Figures(const std::vector<float>& frames) {
        double mean = std::accumulate(frames.begin(), frames.end(), 0.0) / frames.size();
        return fmt::format(R"("frames":{},"p50_ms":{:.3f},"mean_ms":{:.3f})", frames.size(),
                           Median(frames) * 1000.0, mean * 1000.0);
    }

    void Report() {
        std::vector<float> extra;
        for (size_t pair = 0; pair < std::min(onTurns_.size(), offTurns_.size()); ++pair)
            extra.push_back(onTurns_[pair] - offTurns_[pair]);
        std::printf("{\"xray_on\":{%s},\"xray_off\":{%s},\"extra_ms\":%.3f}\n",
                    Figures(on_).c_str(), Figures(off_).c_str(), Median(extra) * 1000.0);
        if (engine::Application* app = engine::Application::Current()) app->Quit(0);
    }

    std::vector<float> turnFrames_;
    std::vector<float> on_;
    std::vector<float> off_;
    std::vector<float> onTurns_;  // each turn's median
    std::vector<float> offTurns_;
    int menuFrames_ = 0;
    int turn_ = -1;
    int frame_ = 0;
    bool asked_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    engine::CommandLine commandLine;
    engine::ApplicationOptions::Declare(commandLine);
    std::string error;
    engine::ApplicationOptions options;
    if (!commandLine.Parse(std::vector<std::string>(argv + 1, argv + argc), error) ||
        !engine::ApplicationOptions::From(commandLine, options, error)) {
        std::fprintf(stderr, "xray_bench: %s\n", error.c_str());
        return 2;
    }
    engine::Application application(options, GameBuildList());
    if (!application.ok()) return 2;
    application.onStarted = [](engine::Application&) {
        engine::GameObject* probe = engine::GameObject::Create("XRayProbe");
        engine::DontDestroyOnLoad(*probe);
        probe->AddComponent<XRayProbe>();
    };
    return engine::RunWindowed(application);
}

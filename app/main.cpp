// The doorkeeper program: parses the command line and runs the game headless or in a window.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/core/GameObject.h"
#include "sdk/adnetwork/AdNetworkControls.h"
#include "sdk/ads/AdsControls.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/analytics/EventJournal.h"
#include "sdk/core/SdkControls.h"
#include "sdk/gameanalytics/GameAnalytics.h"
#include "sdk/nativeads/NativeAdsControls.h"
#include "sdk/net/NetControls.h"
#include "sdk/remoteconfig/RemoteConfig.h"

#if DOORKEEPER_HAS_WINDOW
#include "engine/app/windowed/WindowedRunner.h"
#endif
#if DOORKEEPER_HAS_GAME_SCENES
#include "game/autoplay/Autoplay.h"
#include "game/session/StoredKeys.h"
#include "scenes/game/GameScenes.h"
#include "scenes/game/outfits/PresetGallery.h"
#endif
#if DOORKEEPER_HAS_SHOWCASE
#include "scenes/showcase/ShowcaseScene.h"
#endif

namespace {

// The order of the checks sets precedence: a compiled-in showcase wins over the preset tool, which
// wins over the normal game list. PresetToolChosen() takes no command line, so main calls this
// only after ReadPresetOptions has succeeded.
std::vector<engine::SceneEntry> BuildList(bool showcase) {
#if DOORKEEPER_HAS_SHOWCASE
    if (showcase) return {ShowcaseScene()};
#else
    (void)showcase;
#endif
#if DOORKEEPER_HAS_GAME_SCENES
    if (PresetToolChosen()) return {PresetToolScene()};
    return GameBuildList();
#else
    // A build without game scenes still gets a list with one scene, whose loader creates a single
    // object.
    return {{"Empty", [] { engine::GameObject::Create("Empty"); }}};
#endif
}

// Every SDK stand-in's controls, known before --sdk is read.
void DeclareSdkControls() {
    sdk::ads::DeclareControls();
    sdk::adnetwork::DeclareControls();
    sdk::nativeads::DeclareControls();
    sdk::net::DeclareControls();
    sdk::Analytics::DeclareControls();
    sdk::GameAnalytics::DeclareControls();
    sdk::RemoteConfig::DeclareControls();
}

// Returns the exit status, so a caller can report and leave main in one statement.
int Fail(const std::string& message) {
    std::fprintf(stderr, "doorkeeper: %s (see --help)\n", message.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    engine::CommandLine commandLine;
    // Every option has to be declared before Parse runs, and Usage then prints from the same
    // object.
    engine::ApplicationOptions::Declare(commandLine);
#if DOORKEEPER_HAS_SHOWCASE
    commandLine.AddFlag("--showcase", "show the engine's showcase scene");
#endif
#if DOORKEEPER_HAS_GAME_SCENES
    DeclareAutoplayOptions(commandLine);
    DeclarePresetOptions(commandLine);
#endif
    commandLine.AddValue("--remote-config", "URL|FILE",
                         "where the remote values are fetched from: an https address (plain http "
                         "only to this machine) or a JSON file");
    commandLine.AddValue("--sdk", "NAME.SETTING=VALUE",
                         "set a control of an SDK stand-in (docs/sdk-controls.md)", true);
    std::string error;
    // argv + 1 skips the program name: "doorkeeper --headless --sdk A.B=1" passes three strings.
    if (!commandLine.Parse(std::vector<std::string>(argv + 1, argv + argc), error))
        return Fail(error);
    // Help comes after Parse, so a malformed command line still fails with 2, but before the
    // option values are examined further.
    if (commandLine.Has("--help")) {
        std::printf("%s", commandLine.Usage("doorkeeper").c_str());
        return 0;
    }
    engine::ApplicationOptions options;
    if (!engine::ApplicationOptions::From(commandLine, options, error)) return Fail(error);
#if DOORKEEPER_HAS_GAME_SCENES
    if (!options.CheckPrefKeys(StoredIntegerKeys(), error)) return Fail(error);
    if (!ReadAutoplayOptions(commandLine, error)) return Fail(error);
    if (!ReadPresetOptions(commandLine, error)) return Fail(error);
#endif
    DeclareSdkControls();
    if (commandLine.Has("--remote-config") &&
        !sdk::RemoteConfig::SetSource(commandLine.Value("--remote-config"), error)) {
        return Fail(error);
    }
    // Assignments apply in turn and the first bad one ends the program, before the application
    // exists.
    for (const std::string& assignment : commandLine.Values("--sdk")) {
        if (!sdk::SdkControls::Assign(assignment, error)) return Fail(error);
    }

    // Built only once every option has been accepted, so a rejected one exits without starting the
    // engine.
    engine::Application application(options, BuildList(commandLine.Has("--showcase")));
    if (!application.ok()) return 2;
    sdk::EventJournal::UseDataFolder();
#if DOORKEEPER_HAS_GAME_SCENES
    InstallAutoplay(application);
#endif
    // Tested ahead of the window branch, so a headless run works in builds with no window support.
    if (options.headless) return application.Run(nullptr);
#if DOORKEEPER_HAS_WINDOW
    return engine::RunWindowed(application);
#else
    // Status 1 separates a build that cannot open a window from the 2 used for bad options and
    // failed start-up.
    std::fprintf(stderr, "doorkeeper: this build has no window support; run with --headless\n");
    return 1;
#endif
}

#include "game/session/StoredKeys.h"

std::vector<std::string_view> StoredIntegerKeys() {
    return {
        "Level",
        "money",
        "isTutorial",
        "CharacterIndex",
        "Music",
        "Sfx",
        "Vibration",
        "FirstTimePlayButtonInter",
        "ADS_KEY",
        "RATE_KEY",
        "CP_Menu",
        "GameSession",
        "AppOpenSplash",
        "RenderScalePercent",  // the desktop's 3D view resolution, read by the windowed runner
    };
}

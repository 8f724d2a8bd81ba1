/*
 * Gathers the three scene entries, declared here by hand, into one ordered list.
 */
#include "scenes/game/GameScenes.h"

engine::SceneEntry LoaderSceneEntry();
engine::SceneEntry MainMenuSceneEntry();
engine::SceneEntry GameSceneEntry();

std::vector<engine::SceneEntry> GameBuildList() {
    return {LoaderSceneEntry(), MainMenuSceneEntry(), GameSceneEntry()};
}

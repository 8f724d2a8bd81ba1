/*
 * The wait runs in a coroutine, so frames go on until the delay ends.
 */
#include "game/session/LoadSceneManager.h"

#include "engine/core/SceneManager.h"

void LoadSceneManager::Start() {
    StartCoroutine(LoadAfterDelay());
}

engine::Coroutine LoadSceneManager::LoadAfterDelay() {
    co_await engine::WaitForSeconds(delay);
    engine::SceneManager::LoadScene(sceneName);
}

/*
 * Leaves the test scene by loading the scene named by GameManager::MenuSceneName.
 */
#include "core/console/TestSceneExit.h"

#include "core/GameManager.h"
#include "engine/core/SceneManager.h"

namespace marivel {

void TestSceneExit::BackToMap() {
    engine::SceneManager::LoadScene(GameManager::MenuSceneName);
}

} // namespace marivel

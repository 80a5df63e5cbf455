#include "core/WindowManager.h"

#include "core/registry/NotBuilt.h"

namespace marivel {

void WindowManager::CreateProfileWindow() {
    NotBuilt::Record("WindowManager.CreateProfileWindow");
}

void WindowManager::CreateQuestionWindow(int storyId, const std::string& questionId) {
    NotBuilt::Record("WindowManager.CreateQuestionWindow(" + std::to_string(storyId) + ", " + questionId + ")");
}

void WindowManager::CreateOpenVersewellWindow() {
    NotBuilt::Record("WindowManager.CreateOpenVersewellWindow");
}

} // namespace marivel

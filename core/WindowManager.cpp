#include "core/WindowManager.h"

#include "core/Seams.h"

namespace marivel {

void WindowManager::CreateProfileWindow() {
    Seams::Record("WindowManager.CreateProfileWindow");
}

void WindowManager::CreateQuestionWindow(int storyId, const std::string& questionId) {
    Seams::Record("WindowManager.CreateQuestionWindow(" + std::to_string(storyId) + ", " + questionId + ")");
}

void WindowManager::CreateOpenVersewellWindow() {
    Seams::Record("WindowManager.CreateOpenVersewellWindow");
}

} // namespace marivel

#pragma once

#include <string>

namespace marivel {

// The window factory. Until its windows exist, the calls the start-up makes
// are recorded as seams.
class WindowManager {
public:
    // Set while a question window or the gem pop-up is open.
    static inline bool modalDialogOpen = false;

    static void CreateProfileWindow();
    // The question window for a finished story's final question.
    static void CreateQuestionWindow(int storyId, const std::string& questionId);
    // The window that offers the maker's reading app (after the last story).
    static void CreateOpenVersewellWindow();
};

} // namespace marivel

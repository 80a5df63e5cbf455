#pragma once

namespace marivel {

// The window factory. Until its windows exist, the calls the start-up makes
// are recorded as seams.
class WindowManager {
public:
    // Set while a question window or the gem pop-up is open.
    static inline bool modalDialogOpen = false;

    static void CreateProfileWindow();
};

} // namespace marivel

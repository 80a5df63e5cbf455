#pragma once

#include "engine/core/Routine.h"

#include <functional>

namespace marivel {

class Window;

// Moves between the settings pages. Every move goes behind the black fade: the page being left
// is disposed and the next one made. The routines run on the global routine host, so they
// finish after the page that started them is gone. One move runs at a time: a press that
// arrives while a move (or the entry) runs is logged and ignored, so no page is disposed twice.
class SettingsWindowManager {
public:
    // Starts the entry routine on the global routine host.
    static void EnterSettingsMenus();
    // Fades to black, waits for the content catalog, makes the settings page and fades back.
    static engine::Routine<> EnterSettingsMenusInternal();
    static void SwitchToWindow(Window& fromWindow, std::function<void()> createNewWindow);
    static void ReturnToMap(Window& window);

    // Each makes its page and subscribes its events to the moves of the page graph.
    static void CreateSettingsWindow();
    static void CreateAboutWindow();
    static void CreateLanguageWindow();
    static void CreateManageStoriesWindow();
    static void CreateCreditsWindow();

    // True while a move or the entry runs.
    static bool IsSwitching();

private:
    static engine::Routine<> SwitchToWindowInternal(engine::Ref<Window> fromWindow,
                                                    std::function<void()> createNewWindow);
    static engine::Routine<> ReturnToMapInternal(engine::Ref<Window> window);
};

} // namespace marivel

/*
 * Drives the moves between settings pages as routines that hide each change behind a black
 * overlay. A page event reaches a handler set by one of the Create functions, which calls
 * SwitchToWindow or ReturnToMap; the routine then fades, disposes the old page, runs the next
 * page's Create function and fades back. That function wires the new page's events in turn, so the
 * page graph exists only as these subscriptions. A shared count of running moves makes presses
 * during a move be refused.
 */
#include "map/settings/SettingsWindowManager.h"

#include "core/GlobalCoroutine.h"
#include "core/transitions/ScreenTransition.h"
#include "core/windows/Window.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/Log.h"
#include "map/settings/AboutWindow.h"
#include "map/settings/CreditsWindow.h"
#include "map/settings/ManageStoriesWindow.h"
#include "map/settings/SelectLanguageWindow.h"
#include "map/settings/SettingsWindow.h"

namespace marivel {

namespace {

// One count for the entry, the page changes and the return to the map, so that each of them blocks
// the others.
int& RunningMoves() {
    static int running = 0;
    return running;
}

// Held by a move routine for its whole life: a routine cut off with its host still lets go.
struct MoveInProgress {
    // Counting in the constructor and destructor ties the count to the routine's frame, so early
    // exits and exceptions lower it too. Copying is deleted because a copy would lower the count
    // without having raised it.
    MoveInProgress() { ++RunningMoves(); }
    ~MoveInProgress() { --RunningMoves(); }
    MoveInProgress(const MoveInProgress&) = delete;
    MoveInProgress& operator=(const MoveInProgress&) = delete;
};

// The text completes a log line: "a page change" gives "Settings: a page change ignored while the
// page changes". Callers must stop when this returns true.
bool RefuseWhileMoving(const char* what) {
    if (RunningMoves() > 0) {
        engine::Log::Warning(std::string("Settings: ") + what + " ignored while the page changes");
        return true;
    }
    return false;
}

// The overlay can be missing, either because it was not created or because it went away during the
// move; the fade is then skipped and the move still ends normally.
engine::Routine<> FadeOut(engine::Ref<ScreenTransition> overlay) {
    if (overlay) {
        co_await overlay->FadeInAndDestroy();
    }
}

// Keeps the page's concrete type in the reference and hands it to the move as a Window. If the
// page is gone when the event fires, no move starts.
template <class Page> void Subscribe(engine::Event<>& event, Page* page, std::function<void(Window&)> move) {
    engine::Ref<Page> ref(page);
    event.Subscribe([ref, move] {
        if (auto* p = ref.Get()) {
            move(*p);
        }
    });
}

} // namespace

bool SettingsWindowManager::IsSwitching() {
    return RunningMoves() > 0;
}

void SettingsWindowManager::EnterSettingsMenus() {
    GlobalCoroutine::StartNew(EnterSettingsMenusInternal());
}

engine::Routine<> SettingsWindowManager::EnterSettingsMenusInternal() {
    if (RefuseWhileMoving("opening the settings")) {
        co_return;
    }
    if (SettingsWindow::Instance()) {
        engine::Log::Warning("Settings: the settings page is already open");
        co_return;
    }
    // Declared after both refusals: created earlier, it would make RefuseWhileMoving see this
    // entry's own count and refuse it.
    MoveInProgress move;
    engine::Ref<ScreenTransition> overlay(ScreenTransition::CreateFadeToBlack());
    if (overlay) {
        co_await overlay->FadeToColor();
    }
    auto initialization = engine::ContentCatalog::Instance().Initialize();
    // A null handle counts as finished, so a catalog that returns nothing to wait for does not
    // leave the screen black forever.
    co_await engine::WaitUntil([initialization] { return !initialization || initialization->IsDone(); });
    CreateSettingsWindow();
    co_await FadeOut(overlay);
}

// The window is taken by reference but held as a Ref in the routine, since it may be destroyed by
// other code while the fade runs.
void SettingsWindowManager::SwitchToWindow(Window& fromWindow, std::function<void()> createNewWindow) {
    if (RefuseWhileMoving("a page change")) {
        return;
    }
    GlobalCoroutine::StartNew(
        SwitchToWindowInternal(engine::Ref<Window>(&fromWindow), std::move(createNewWindow)));
}

engine::Routine<> SettingsWindowManager::SwitchToWindowInternal(engine::Ref<Window> fromWindow,
                                                                std::function<void()> createNewWindow) {
    MoveInProgress move;
    engine::Ref<ScreenTransition> overlay(ScreenTransition::CreateFadeToBlack());
    if (overlay) {
        co_await overlay->FadeToColor();
    }
    // Looked up again after the fade. If the page has already gone, disposal is skipped and the
    // next page is still made.
    if (auto* page = fromWindow.Get()) {
        page->Dispose();
    }
    // Runs while the overlay covers the screen and after the old page is disposed, so the two
    // pages are not shown together.
    createNewWindow();
    co_await FadeOut(overlay);
}

void SettingsWindowManager::ReturnToMap(Window& window) {
    if (RefuseWhileMoving("the return to the map")) {
        return;
    }
    GlobalCoroutine::StartNew(ReturnToMapInternal(engine::Ref<Window>(&window)));
}

// Follows the same steps as a page change but creates nothing after the disposal.
engine::Routine<> SettingsWindowManager::ReturnToMapInternal(engine::Ref<Window> window) {
    MoveInProgress move;
    engine::Ref<ScreenTransition> overlay(ScreenTransition::CreateFadeToBlack());
    if (overlay) {
        co_await overlay->FadeToColor();
    }
    if (auto* page = window.Get()) {
        page->Dispose();
    }
    co_await FadeOut(overlay);
}

// When the page cannot be made there is nothing to wire, so this returns early; the calling
// routine carries on and still removes the overlay.
void SettingsWindowManager::CreateSettingsWindow() {
    auto* page = SettingsWindow::Create();
    if (!page) {
        return;
    }
    Subscribe(page->EventHomeButtonClicked, page, [](Window& w) { ReturnToMap(w); });
    Subscribe(page->EventManageStoriesButtonClicked, page,
              [](Window& w) { SwitchToWindow(w, &CreateManageStoriesWindow); });
    Subscribe(page->EventLanguageButtonClicked, page,
              [](Window& w) { SwitchToWindow(w, &CreateLanguageWindow); });
    Subscribe(page->EventAboutButtonClicked, page, [](Window& w) { SwitchToWindow(w, &CreateAboutWindow); });
}

void SettingsWindowManager::CreateAboutWindow() {
    auto* page = AboutWindow::Create();
    if (!page) {
        return;
    }
    Subscribe(page->EventGoBack, page, [](Window& w) { SwitchToWindow(w, &CreateSettingsWindow); });
    Subscribe(page->EventGoToCredits, page, [](Window& w) { SwitchToWindow(w, &CreateCreditsWindow); });
}

void SettingsWindowManager::CreateLanguageWindow() {
    auto* page = SelectLanguageWindow::Create();
    if (!page) {
        return;
    }
    Subscribe(page->EventGoBack, page, [](Window& w) { SwitchToWindow(w, &CreateSettingsWindow); });
}

void SettingsWindowManager::CreateManageStoriesWindow() {
    auto* page = ManageStoriesWindow::Create();
    if (!page) {
        return;
    }
    Subscribe(page->EventGoBack, page, [](Window& w) { SwitchToWindow(w, &CreateSettingsWindow); });
}

void SettingsWindowManager::CreateCreditsWindow() {
    auto* page = CreditsWindow::Create();
    if (!page) {
        return;
    }
    // Credits goes back to the about page, the one it was opened from, and not to settings. A full
    // trip is settings, about, credits, about, settings.
    Subscribe(page->EventGoBack, page, [](Window& w) { SwitchToWindow(w, &CreateAboutWindow); });
}

} // namespace marivel

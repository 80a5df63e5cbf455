/*
 * Builds the loading window from its template and wires one button to Close and the other to flip
 * edit mode. Close ends in Dispose, which destroys the object at once.
 */
#include "accounts/windows/LoadProfilesWindow.h"

#include "accounts/windows/WindowButtons.h"
#include "core/prefabs/PrefabCacher.h"
#include "engine/core/GameObject.h"

namespace marivel {

LoadProfilesWindow* LoadProfilesWindow::Create() {
    auto* window = PrefabCacher::CreateInstance<LoadProfilesWindow>(TemplateName);
    if (window) {
        createdAndActive = true;
    }
    return window;
}

void LoadProfilesWindow::Awake() {
    OnClick(goBackButton, this, [](LoadProfilesWindow& w) { w.Close(); });
    OnClick(primaryButton, this, [](LoadProfilesWindow& w) { w.SetEditMode(!w.isInEditMode); });
}

void LoadProfilesWindow::Close() {
    if (!createdAndActive) {
        return;
    }
    SetInteractable(primaryButton, false);
    SetInteractable(goBackButton, false);
    createdAndActive = false;
    Dispose();
}

void LoadProfilesWindow::Dispose() {
    createdAndActive = false;
    engine::DestroyImmediate(gameObject());
}

void LoadProfilesWindow::OnDestroy() {
    // Covers a destruction that goes through neither Close nor Dispose, so the shared flag is
    // cleared then too.
    createdAndActive = false;
}

} // namespace marivel

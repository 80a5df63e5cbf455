#pragma once

#include "engine/core/Event.h"

#include <string>

namespace marivel {

// The app's page of the in-app debug options panel. It has no state of its
// own: each operation acts at once on another service and reports through the
// log. The user-data switches are reached through the settings link (IUserSettings).
class DebugOptions {
public:
    // Sets the preference "ClearDLCCache"; the map menu clears the caches at the next start.
    void ClearCatalogCache();
    // Deletes every preference, every file of the data folder whose name does
    // not contain "Player.log" (other than the log, "marivel.log" and
    // "marivel.log.1") and every subfolder; the running app keeps its
    // in-memory state.
    void ClearLocalData();
    // The debug panel's interface scale: 0.5, 0.9, 1.0, 1.5, 2.0, then 0.5
    // again; a scale not in the list moves to 0.5.
    void ToggleUIScale();
    float UIScale() const { return _uiScale; }
    float TimeScale() const;
    void SetTimeScale(float scale);
    void ResetTimeScale();
    // Deletes the story download record through the download manager; logs an
    // error when no manager exists.
    void ClearStoryAudioFlags();
    // Shows the title banner again.
    void ShowIntroBanner();
    // Flips the text overflow test mode and reports that "DebugState" changed.
    void ToggleDebugTextOverflow();
    // "On" while the text overflow test mode is set, else "Off".
    std::string DebugState() const;

    // Raised with a property's name when the panel should re-read it.
    engine::Event<const std::string&> propertyChanged;

private:
    float _uiScale = 1.0f;
};

} // namespace marivel

#pragma once

#include "engine/core/Event.h"

#include <functional>
#include <string>
#include <vector>

namespace marivel {

// The app's page of the in-app debug options panel. It has no state of its
// own: each operation acts at once on another service and reports through the
// log. The user-data switches are reached through the settings link (IUserSettings).
class DebugOptions;

// One entry of the panel: an operation (a button), a number property (a field) or a
// read-only text.
struct DebugOptionEntry {
    enum class Kind { Action, Number, Text };
    std::string category;
    std::string displayName;
    int sort = 0;
    Kind kind = Kind::Action;
    // The member's name; property changes are announced under it.
    std::string member;
    std::function<void(DebugOptions&)> run;
    std::function<std::string(const DebugOptions&)> read;
    // Takes the field's text; returns a message when the text is refused, else empty.
    std::function<std::string(DebugOptions&, const std::string&)> write;
};

class DebugOptions {
public:
    // The name of the empty object "Create DB w/ Row" makes.
    static constexpr const char* AnalyticsMarkerName = "AnalyticsDebugMarker";
    static constexpr const char* TestSceneName = "TestScene";

    // Every entry, in the order of this table; the panel groups them by category (in order
    // of first appearance) and sorts each group by sort value, keeping this order on ties.
    static const std::vector<DebugOptionEntry>& Entries();
    // The entries as the panel lists them.
    static std::vector<const DebugOptionEntry*> PanelOrder();

    // Logs the storage paths of the app and every content location of the loaded catalogs.
    void CheckLocations();
    // Makes the empty analytics marker object when no object carries its name.
    void CreateDB();
    // Loads "TestScene" in place of the current scene.
    void OpenAPITestScene();
    // Logs the error "TEST" from a worker thread after `triggerExceptionDelayMs`.
    void TriggerException();
    static inline int triggerExceptionDelayMs = 5000;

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

/*
 * Carries out the operations of the debug panel and builds the table that describes them.
 * Entries() pairs each label with functions that take the DebugOptions object: a button goes
 * through `run`, a number field through `read` and `write`, and a text through `read`.
 * PanelOrder() returns pointers into that one table, arranged for display. Values such as the time
 * scale and the overflow switch live in other services and are fetched afresh on each read.
 */
#include "core/console/DebugOptions.h"

#include "core/PlayerPrefs.h"
#include "core/downloads/DlcDownloadManager.h"
#include "core/services/IUserSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/GatheredWrites.h"
#include "engine/storage/Preferences.h"

#include "core/config/PlatformManager.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/templates/ResourceStore.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <system_error>
#include <thread>

namespace marivel {

void DebugOptions::ClearCatalogCache() {
    auto& prefs = PlayerPrefs::Get();
    prefs.SetInt("ClearDLCCache", 1);
    // Saved at once, since the flag has to outlast this run: the clearing happens after a restart,
    // not here.
    prefs.Save();
    engine::Log::Info("DLC Cache Clear Requested, Restart Game To Clear Cache.");
}

// The order matters: preferences are emptied and saved first, then pending writes under the folder
// are cancelled, and only then are files deleted. Cancelling later would leave room for a gathered
// write to recreate a file that had just been removed.
void DebugOptions::ClearLocalData() {
    auto& prefs = PlayerPrefs::Get();
    prefs.DeleteAll();
    prefs.Save();
    namespace fs = std::filesystem;
    const fs::path root = engine::DataFolder::Current().Root();
    // Nothing gathered in this frame may bring a deleted file back at its end.
    engine::GatheredWrites::CancelUnder(root);
    std::error_code ec;
    // The listing is completed before anything is deleted, because whether a directory iterator
    // notices entries removed during the walk is unspecified.
    std::vector<fs::directory_entry> entries;
    // The error_code overloads keep a missing or unreadable folder from throwing; the loop simply
    // ends with what it has gathered.
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        entries.push_back(*it);
    }
    for (const auto& entry : entries) {
        // A fresh error code for each entry lets one failure be logged while the remaining entries
        // are still handled.
        std::error_code removeError;
        // A link is removed itself, never followed, so nothing outside the folder is touched.
        bool isFolder = entry.is_directory(removeError) && !entry.is_symlink(removeError);
        if (isFolder) {
            // Subfolders go with their whole content; the log names kept below apply only to files
            // directly in the root.
            fs::remove_all(entry.path(), removeError);
        } else if (const std::string name = entry.path().filename().string();
                   name.find("Player.log") == std::string::npos && name != "marivel.log" &&
                   name != "marivel.log.1") {
            // The app's own log and its older copy stay, like the platform's log.
            fs::remove(entry.path(), removeError);
        }
        if (removeError) {
            engine::Log::Error("Could not delete " + entry.path().string() + ": " + removeError.message());
        }
    }
    engine::Log::Info("Cleared preferences and persistent data path: " + root.string());
}

void DebugOptions::ToggleUIScale() {
    constexpr std::array<float, 5> kScales{0.5f, 0.9f, 1.0f, 1.5f, 2.0f};
    float next = kScales.front();
    for (std::size_t i = 0; i < kScales.size(); ++i) {
        // Exact float comparison works here because _uiScale starts at 1.0 and is afterwards
        // assigned only from this table.
        if (kScales[i] == _uiScale) {
            // The remainder wraps the last entry to the first: 1.0 at index 2 moves to index 3,
            // which is 1.5, while 2.0 at index 4 gives 5 % 5 = 0, which is 0.5.
            next = kScales[(i + 1) % kScales.size()];
            break;
        }
    }
    _uiScale = next;
}

float DebugOptions::TimeScale() const {
    return engine::Time::timeScale();
}

void DebugOptions::SetTimeScale(float scale) {
    engine::Time::setTimeScale(scale);
}

void DebugOptions::ResetTimeScale() {
    engine::Time::setTimeScale(1);
}

void DebugOptions::ClearStoryAudioFlags() {
    // The manager may not exist yet when the panel is used, so its absence is logged instead of
    // being dereferenced.
    if (auto* manager = DlcDownloadManager::Instance()) {
        manager->ClearFlags();
    } else {
        engine::Log::Error("Clear Story Audio Flags: no DlcDownloadManager exists.");
    }
}

void DebugOptions::ShowIntroBanner() {
    // The setting is stored in the negative, so false is what makes the banner visible.
    Link<IUserSettings>::Get().SetHideIntroBanner(false);
}

void DebugOptions::ToggleDebugTextOverflow() {
    IUserSettings& settings = Link<IUserSettings>::Get();
    // The new value is stored before the event is raised, so a listener that calls DebugState() at
    // once reads the flipped state. The event's text has to equal the `member` of the matching
    // table entry.
    settings.SetTestTextOverFlow(!settings.TestTextOverFlow());
    propertyChanged.Invoke("DebugState");
}

std::string DebugOptions::DebugState() const {
    return Link<IUserSettings>::Get().TestTextOverFlow() ? "On" : "Off";
}

// Builds one summary text from the folder paths and logs it last, after a separate log line for
// each content location. It only reads, so it can be run repeatedly.
void DebugOptions::CheckLocations() {
    namespace fs = std::filesystem;
    auto& catalog = engine::ContentCatalog::Instance();
    std::error_code ec;
    const fs::path cache = catalog.CacheFolder();
    const fs::path installed = catalog.Settings().installedCatalog;
    std::string text = "Caching Paths are as follows:\n";
    text += "Persistent Data Path: " + engine::DataFolder::Current().Root().string() + "\n";
    // With an error code, a missing temporary folder yields an empty path in the report instead of
    // an exception.
    text += "Temporary Cache Path: " + fs::temp_directory_path(ec).string() + "\n";
    text +=
        "Streaming Assets Path: " + (installed.empty() ? std::string() : installed.parent_path().string()) +
        "\n";
    text += "Data Path: " + engine::ResourceStore::Shared().root().string() + "\n";
    text += cache.string() + "\n";
    std::vector<fs::path> bundleFolders;
    // A cache folder that does not exist yet sets the error code, so the loop body never runs and
    // the report just lacks "Cache Path" lines. Symbolic links are left out even when they point
    // to folders.
    for (fs::directory_iterator it(cache, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_directory(ec) && !it->is_symlink(ec)) {
            bundleFolders.push_back(it->path());
        }
    }
    // Directory iteration has no defined order; sorting makes two reports comparable.
    std::sort(bundleFolders.begin(), bundleFolders.end());
    for (const auto& folder : bundleFolders) {
        text += "Cache Path: " + folder.string() + "\n";
    }
    text += "\n\n";
    for (const std::string& key : catalog.Keys()) {
        // A key can have several locations, and a location shared by several keys is logged once
        // for each of them.
        for (const auto& location : catalog.Locations(key)) {
            engine::Log::Info("\nBundle: " + location.primaryKey + ", " + location.internalId + "\n)");
        }
    }
    engine::Log::Info("Bundles Checked:\n" + text + "\n\n");
}

void DebugOptions::CreateDB() {
    // Looking the name up first keeps repeated presses from piling up markers.
    if (!engine::GameObject::Find(AnalyticsMarkerName)) {
        engine::GameObject::Create(AnalyticsMarkerName);
    }
}

void DebugOptions::OpenAPITestScene() {
    engine::SceneManager::LoadScene(TestSceneName);
}

void DebugOptions::TriggerException() {
    // The delay is copied on the calling thread, so the worker never reads the static while a
    // caller may be changing it.
    int delay = triggerExceptionDelayMs;
    // The lambda captures the delay alone and not `this`, so the options object may be gone by the
    // time the wait ends. Detaching lets the panel carry on immediately, but nothing can join or
    // cancel the worker afterwards.
    std::thread([delay] {
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        engine::Log::Error("TEST");
    }).detach();
}

namespace {

using Kind = DebugOptionEntry::Kind;

// Builds a button entry. The kind is left at its default, Action, and `read` and `write` stay
// empty, so a caller must look at the kind before calling either of them.
DebugOptionEntry Action(std::string category, std::string name, int sort, std::string member,
                        void (DebugOptions::*run)()) {
    DebugOptionEntry entry;
    entry.category = std::move(category);
    entry.displayName = std::move(name);
    entry.sort = sort;
    entry.member = std::move(member);
    // The member pointer is wrapped so that the shared static table holds no object; the caller
    // passes the DebugOptions instance to act on.
    entry.run = [run](DebugOptions& options) { (options.*run)(); };
    return entry;
}

// The time scale field takes a number of zero or more.
std::string WriteTimeScale(DebugOptions& options, const std::string& text) {
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing has to consume the whole text, so "1.5x" is refused although 1.5 was read. The
    // finite check is needed because from_chars also accepts "inf" and "nan".
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return "\"" + text + "\" is not a number";
    }
    if (value < 0) {
        return "The time scale cannot be negative";
    }
    options.SetTimeScale(value);
    // An empty text reports success; the refusals above return before the time scale is touched.
    return {};
}

// Gives the shortest text that parses back to the same float, such as "0.5", whereas
// std::to_string would give "0.500000". Neither this nor the parser above depends on the locale,
// so what the field shows can be typed back in.
std::string FormatNumber(float value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

} // namespace

const std::vector<DebugOptionEntry>& DebugOptions::Entries() {
    // Built once on first call and constant afterwards, which is what lets PanelOrder() hand out
    // pointers to its elements.
    static const std::vector<DebugOptionEntry> entries = [] {
        std::vector<DebugOptionEntry> list{
            Action("DLC", "List DLC Locations", 3, "CheckLocations", &DebugOptions::CheckLocations),
            Action("DLC", "Clear DLC Cache", 3, "ClearCatalogCache", &DebugOptions::ClearCatalogCache),
            Action("DLC", "Clear Persistent Data Path", 3, "ClearLocalData", &DebugOptions::ClearLocalData),
            Action("Utilities", "Toggle Debug Font", 3, "ToggleUIScale", &DebugOptions::ToggleUIScale),
            Action("Utilities", "Create DB w/ Row", 3, "CreateDB", &DebugOptions::CreateDB),
            Action("Utilities", "Open API Test Scene", 3, "OpenAPITestScene",
                   &DebugOptions::OpenAPITestScene),
        };
        // The number entry is filled in by hand because it has no `run`; its refusal messages come
        // from WriteTimeScale.
        DebugOptionEntry timeScale;
        timeScale.category = "Utilities";
        timeScale.displayName = "Set TimeScale";
        timeScale.sort = 3;
        timeScale.kind = Kind::Number;
        timeScale.member = "TimeScale";
        timeScale.read = [](const DebugOptions& options) { return FormatNumber(options.TimeScale()); };
        timeScale.write = WriteTimeScale;
        list.push_back(timeScale);
        list.push_back(
            Action("Utilities", "Reset TimeScale", 3, "ResetTimeScale", &DebugOptions::ResetTimeScale));
        list.push_back(Action("Utilities", "Trigger General Error In 5 seconds", 3, "TriggerException",
                              &DebugOptions::TriggerException));
        list.push_back(Action("Utilities", "Clear Story Audio Flags", 3, "ClearStoryAudioFlags",
                              &DebugOptions::ClearStoryAudioFlags));
        list.push_back(
            Action("Utilities", "Show Intro Banner", 4, "ShowIntroBanner", &DebugOptions::ShowIntroBanner));
        list.push_back(Action("Utilities", "Toggle Debug Text Overflow Mode", 5, "ToggleDebugTextOverflow",
                              &DebugOptions::ToggleDebugTextOverflow));
        // Read-only: only `read` is set. Its member name is the one ToggleDebugTextOverflow
        // announces, which lets a listener match the event to this entry.
        DebugOptionEntry state;
        state.category = "Utilities";
        state.displayName = "Debug State";
        state.sort = 6;
        state.kind = Kind::Text;
        state.member = "DebugState";
        state.read = [](const DebugOptions& options) { return options.DebugState(); };
        list.push_back(state);
        return list;
    }();
    return entries;
}

// Collects the categories in order of first appearance, then adds one sorted group for each. With
// the present table "DLC" comes first with its three entries, followed by "Utilities", where the
// seven entries of sort 3 keep their table order and those of sort 4, 5 and 6 come after them.
std::vector<const DebugOptionEntry*> DebugOptions::PanelOrder() {
    std::vector<std::string> categories;
    for (const auto& entry : Entries()) {
        if (std::find(categories.begin(), categories.end(), entry.category) == categories.end()) {
            categories.push_back(entry.category);
        }
    }
    std::vector<const DebugOptionEntry*> order;
    for (const auto& category : categories) {
        std::vector<const DebugOptionEntry*> group;
        for (const auto& entry : Entries()) {
            if (entry.category == category) {
                // The loop variable is a reference into the static table, so the stored address
                // stays valid after this function returns.
                group.push_back(&entry);
            }
        }
        // The stable sort is what keeps table order among equal sort values; std::sort would be
        // free to shuffle them.
        std::stable_sort(group.begin(), group.end(), [](auto* a, auto* b) { return a->sort < b->sort; });
        order.insert(order.end(), group.begin(), group.end());
    }
    return order;
}

} // namespace marivel

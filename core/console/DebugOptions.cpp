#include "core/console/DebugOptions.h"

#include "core/PlayerPrefs.h"
#include "core/downloads/DlcDownloadManager.h"
#include "core/services/IUserSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/GatheredWrites.h"
#include "engine/storage/Preferences.h"

#include <array>
#include <filesystem>
#include <system_error>

namespace marivel {

void DebugOptions::ClearCatalogCache() {
    auto& prefs = PlayerPrefs::Get();
    prefs.SetInt("ClearDLCCache", 1);
    prefs.Save();
    engine::Log::Info("DLC Cache Clear Requested, Restart Game To Clear Cache.");
}

void DebugOptions::ClearLocalData() {
    auto& prefs = PlayerPrefs::Get();
    prefs.DeleteAll();
    prefs.Save();
    namespace fs = std::filesystem;
    const fs::path root = engine::DataFolder::Current().Root();
    // Nothing gathered in this frame may bring a deleted file back at its end.
    engine::GatheredWrites::CancelUnder(root);
    std::error_code ec;
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        entries.push_back(*it);
    }
    for (const auto& entry : entries) {
        std::error_code removeError;
        // A link is removed itself, never followed, so nothing outside the folder is touched.
        bool isFolder = entry.is_directory(removeError) && !entry.is_symlink(removeError);
        if (isFolder) {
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
        if (kScales[i] == _uiScale) {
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
    if (auto* manager = DlcDownloadManager::Instance()) {
        manager->ClearFlags();
    } else {
        engine::Log::Error("Clear Story Audio Flags: no DlcDownloadManager exists.");
    }
}

void DebugOptions::ShowIntroBanner() {
    Link<IUserSettings>::Get().SetHideIntroBanner(false);
}

void DebugOptions::ToggleDebugTextOverflow() {
    IUserSettings& settings = Link<IUserSettings>::Get();
    settings.SetTestTextOverFlow(!settings.TestTextOverFlow());
    propertyChanged.Invoke("DebugState");
}

std::string DebugOptions::DebugState() const {
    return Link<IUserSettings>::Get().TestTextOverFlow() ? "On" : "Off";
}

} // namespace marivel

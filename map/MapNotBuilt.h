#pragma once

#include <string>

namespace marivel {

// The windows the map opens that are not built yet, by their real names. Each records its
// call in the not-built log and opens nothing.
struct MapNotBuilt {
    // ProfileWindowManager.OpenProfileStartup.
    static void OpenProfileStartup();
    // SettingsWindowManager.EnterSettingsMenusInternal.
    static void EnterSettingsMenusInternal();
    // StoryDownloadManagerWindow.Create.
    static void StoryDownloadManagerWindowCreate();
    // ChallengeCompleteAnnouncementWindow, made and initialised with its texts and pictures.
    static void ChallengeCompleteAnnouncementWindow(const std::string& messageEntry,
                                                    const std::string& buttonEntry,
                                                    const std::string& foreground,
                                                    const std::string& background);
};

} // namespace marivel

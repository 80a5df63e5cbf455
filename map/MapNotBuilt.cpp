#include "map/MapNotBuilt.h"

#include "core/registry/NotBuilt.h"

namespace marivel {

void MapNotBuilt::OpenProfileStartup() {
    NotBuilt::Record("ProfileWindowManager.OpenProfileStartup()");
}

void MapNotBuilt::EnterSettingsMenusInternal() {
    NotBuilt::Record("SettingsWindowManager.EnterSettingsMenusInternal()");
}

void MapNotBuilt::StoryDownloadManagerWindowCreate() {
    NotBuilt::Record("StoryDownloadManagerWindow.Create()");
}

void MapNotBuilt::ChallengeCompleteAnnouncementWindow(const std::string& messageEntry,
                                                      const std::string& buttonEntry,
                                                      const std::string& foreground,
                                                      const std::string& background) {
    NotBuilt::Record("ChallengeCompleteAnnouncementWindow.Initialize(" + messageEntry + ", " + buttonEntry +
                     ", " + foreground + ", " + background + ")");
}

} // namespace marivel

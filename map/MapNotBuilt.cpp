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

} // namespace marivel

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

void MapNotBuilt::ScrollChallengesTo(const std::string& challengeId) {
    NotBuilt::Record("ChallengeGUIList.CalculateIndexToScrollTo(" + challengeId + ")");
}

} // namespace marivel

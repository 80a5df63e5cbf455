#pragma once

#include "core/localization/LocalizationSource.h"
#include "core/registry/Link.h"
#include "core/windows/CollectedItemInfo.h"

#include <memory>
#include <string>

namespace engine {
class Component;
}

namespace marivel {

// The map's windows that the factory opens: the award and gem pop-ups, the story downloads
// window and the settings. The creating calls return the window, or null.
struct IMapWindows : LinkInterface {
    // The award window whose award name is looked up in `localizationSource`.
    virtual engine::Component* CreateAwardCompleteWindow(LocalizationSource localizationSource,
                                                         const std::string& titleEntry) = 0;
    virtual engine::Component* CreateGemCollectedWindow(const CollectedItemInfo& item) = 0;
    virtual void CreateStoryDownloadsWindow() = 0;
    // Starts the settings' entry routine on the global routine host.
    virtual void CreateSettingsWindow() = 0;

    static std::shared_ptr<IMapWindows> MakeNotBuilt();
};

} // namespace marivel

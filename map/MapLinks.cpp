// The map layer's services in the links of the layers below: the gem rules the story player
// reads and the map's windows the window factory opens.
#include "map/MapLinks.h"

#include "core/services/IStoryProgression.h"
#include "core/windows/IMapWindows.h"
#include "engine/core/StaticRegistrar.h"
#include "map/progression/GemCollectedWindow.h"
#include "map/progression/MetaProgression.h"

namespace marivel {

namespace {

struct MapStoryProgression : IStoryProgression {
    int maxGemsPerPlaythrough() override { return MetaProgression::maxGemsPerPlaythrough; }
    int gemSpawnChance() override { return MetaProgression::gemSpawnChance; }
};

// The map's windows as the window factory opens them. Those not built yet keep their recording
// stand-ins.
struct MapWindows : IMapWindows {
    engine::Component* CreateAwardCompleteWindow(LocalizationSource localizationSource,
                                                 const std::string& titleEntry) override {
        return notBuilt->CreateAwardCompleteWindow(localizationSource, titleEntry);
    }
    engine::Component* CreateGemCollectedWindow(const CollectedItemInfo& item) override {
        return GemCollectedWindow::Create(item);
    }
    void CreateStoryDownloadsWindow() override { notBuilt->CreateStoryDownloadsWindow(); }
    void CreateSettingsWindow() override { notBuilt->CreateSettingsWindow(); }

    std::shared_ptr<IMapWindows> notBuilt = IMapWindows::MakeNotBuilt();
};

engine::StaticRegistrar registrar([] { InstallMapLinks(); });

} // namespace

void InstallMapLinks() {
    Link<IStoryProgression>::Use(std::make_shared<MapStoryProgression>());
    Link<IMapWindows>::Use(std::make_shared<MapWindows>());
}

} // namespace marivel

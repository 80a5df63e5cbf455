#include "activities/ActivitiesRegistrar.h"
#include "activities/ActivityManager.h"
#include "activities/ActivityWindow.h"
#include "activities/coloring/ColorTheStoryLoader.h"
#include "activities/memorymatch/StoryMemoryMatchLoader.h"
#include "activities/mixup/StoryMixupLoader.h"
#include "activities/stickers/StickerStoryTimeLoader.h"
#include "core/services/IActivityService.h"
#include "engine/core/StaticRegistrar.h"

namespace marivel {

namespace {

struct ActivityService : IActivityService {
    // The app core's data loader registers the loaders, in this order, at the first start-up step.
    void RegisterActivityLoaders() override {
        ActivityManager::RegisterActivityLoader<StoryMixupLoader>();
        ActivityManager::RegisterActivityLoader<StoryMemoryMatchLoader>();
        ActivityManager::RegisterActivityLoader<ColorTheStoryLoader>();
        ActivityManager::RegisterActivityLoader<StickerStoryTimeLoader>();
    }
    engine::Routine<> StartActivity(int storyId) override { return ActivityManager::StartActivity(storyId); }
};

engine::StaticRegistrar registrar([] { InstallActivityLinks(); });

} // namespace

void InstallActivityLinks() {
    Link<IActivityService>::Use(std::make_shared<ActivityService>());
    ActivityWindow::InstallInWindowFactory();
}

} // namespace marivel

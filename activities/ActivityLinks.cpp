#include "activities/ActivityManager.h"
#include "activities/coloring/ColorTheStoryLoader.h"
#include "activities/memorymatch/StoryMemoryMatchLoader.h"
#include "activities/mixup/StoryMixupLoader.h"
#include "activities/stickers/StickerStoryTimeLoader.h"
#include "core/AppLinks.h"
#include "engine/core/StaticRegistrar.h"

namespace marivel {

namespace {

// The app core's data loader registers the activity loaders through this
// link, in this order, at the first start-up step.
engine::StaticRegistrar registrar([] {
    AppLinks::registerActivityLoaders = [] {
        ActivityManager::RegisterActivityLoader<StoryMixupLoader>();
        ActivityManager::RegisterActivityLoader<StoryMemoryMatchLoader>();
        ActivityManager::RegisterActivityLoader<ColorTheStoryLoader>();
        ActivityManager::RegisterActivityLoader<StickerStoryTimeLoader>();
    };
});

} // namespace

} // namespace marivel

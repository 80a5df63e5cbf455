/*
 * Takes a story's icon from the cached sprites and puts it on the tile's image, if there is one.
 */
#include "map/settings/StoryTileIcon.h"

#include "core/assets/AssetManager.h"
#include "core/stories/StoryIcon.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

#include <exception>

namespace marivel {

void StoryTileIcon::SetToStoryGraphics(int storyId) {
    auto* image = iconImageHolder.Get();
    if (!image) {
        return;
    }
    try {
        // A look-up that throws skips the assignment, so the image keeps the sprite it had.
        image->sprite = AssetManager::GetCachedSprite(StoryIcon::IconSpriteName(storyId));
    } catch (const std::exception& error) {
        engine::Log::Error("The downloads tile of story " + std::to_string(storyId) +
                           " has no icon: " + error.what());
    }
}

} // namespace marivel

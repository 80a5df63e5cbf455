/*
 * Delegates both names to StoryId without a range check, so callers must pass 1 to 41.
 */
#include "core/stories/StoryIcon.h"
#include "core/stories/StoryId.h"

namespace marivel {

std::string StoryIcon::KeyFor(int storyNumber) {
    return StoryId(storyNumber).IconAssetKey();
}

std::string StoryIcon::IconSpriteName(int storyNumber) {
    return StoryId(storyNumber).IconSpriteName();
}

} // namespace marivel

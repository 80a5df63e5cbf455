#include "core/stories/StoryIcon.h"

namespace marivel {

std::string StoryIcon::IconSpriteName(int storyNumber) {
    if (storyNumber == 41) {
        return "StoryIcons-4[_story_gospel]";
    }
    return "StoryIcons-" + std::to_string((storyNumber - 1) / 9) + "[" + std::to_string(storyNumber - 1) + "]";
}

} // namespace marivel

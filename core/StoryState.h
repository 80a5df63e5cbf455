#pragma once

namespace marivel {

// How a reading of a story ended.
enum class StoryState { Incomplete = 0, Complete = 1 };

inline const char* StoryStateName(StoryState state) {
    return state == StoryState::Complete ? "Complete" : "Incomplete";
}

} // namespace marivel

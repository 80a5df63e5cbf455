#pragma once

#include <functional>
#include <string>

namespace marivel {

// One-shot sounds of the activity models. A sound that the sound controller does not know is
// logged and skipped, so a missing sound table never stops a change of the child's picture.
class ActivitySounds {
public:
    using Player = std::function<void(const std::string&)>;

    static void Play(const std::string& name);
    // Replaces the player (tests record the names); an empty player restores the sound controller.
    static void SetPlayer(Player player);
};

} // namespace marivel

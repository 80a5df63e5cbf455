#pragma once

#include "engine/render/Sprite.h"

#include <memory>
#include <string>

namespace marivel {

// The two pictures of a named button look: at rest and while pressed.
struct ButtonIconSet {
    std::string name;
    std::shared_ptr<engine::Sprite> normal;
    std::shared_ptr<engine::Sprite> pressed;
};

// Template data of one set: the set's name and the names of its two sprites.
struct ButtonIconSetEntry {
    std::string name;
    std::string normal;
    std::string pressed;
};

// The names of the sets the menus use.
struct ButtonIconSetNames {
    static constexpr const char* Home = "Home";
    static constexpr const char* Profile = "Profile";
    static constexpr const char* Music = "Music";
    static constexpr const char* MusicOff = "MusicOff";
    static constexpr const char* Sound = "Sound";
    static constexpr const char* SoundOff = "SoundOff";
};

} // namespace marivel

#pragma once

#include "engine/render/Sprite.h"

#include <memory>
#include <string>

namespace marivel {

// What the gem pop-up shows of a collected gem.
struct CollectedItemInfo {
    std::string itemNameEntry;
    std::string verseEntry;
    std::shared_ptr<engine::Sprite> itemSprite;
    std::string collectedText;
};

} // namespace marivel

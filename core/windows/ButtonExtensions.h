#pragma once

#include "engine/ui/Button.h"

#include <string>

namespace marivel {

class ButtonExtensions {
public:
    // Skins a button with a named icon set: the image shows the set's normal picture and the
    // button swaps to the pressed picture while highlighted, pressed or selected.
    // KeyNotFoundError for an unknown set.
    static void SetGraphicsFromButtonIconSet(engine::Button& button, const std::string& buttonIconSetName);
};

} // namespace marivel

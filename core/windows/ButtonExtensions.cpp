/*
 * Applies a named icon set from ButtonIconSetManager to a button's image and its swap sprites.
 */
#include "core/windows/ButtonExtensions.h"

#include "core/windows/ButtonIconSetManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace marivel {

void ButtonExtensions::SetGraphicsFromButtonIconSet(engine::Button& button,
                                                    const std::string& buttonIconSetName) {
    // Looked up before the button is touched, so an unknown name throws and leaves the button
    // unchanged.
    const ButtonIconSet& set = ButtonIconSetManager::GetButtonIconSetByName(buttonIconSetName);
    // The cast gives null for a missing target and also for one that is not an Image; either way
    // the Image on the button's own object takes its place.
    auto* image = dynamic_cast<engine::Image*>(button.targetGraphic);
    if (!image) {
        image = button.gameObject()->GetComponent<engine::Image>();
        button.targetGraphic = image;
    }
    if (image) {
        image->setSprite(set.normal);
    }
    button.transition = engine::Selectable::Transition::SpriteSwap;
    button.spriteState.highlightedSprite = set.pressed;
    button.spriteState.pressedSprite = set.pressed;
    button.spriteState.selectedSprite = set.pressed;
    button.spriteState.disabledSprite = set.normal;
    button.ApplyState();
}

} // namespace marivel

/*
 * Keeps a control's pressed, selected and interactable flags and shows them on its target graphic.
 * Event handlers change a flag and call ApplyState, which takes one state from CurrentState and
 * writes a tint or a sprite. LateUpdate calls ApplyState too, so a change in a canvas group above
 * shows up without a call to this control.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace engine {

void Selectable::Awake() {
    // A graphic assigned before Awake is kept; otherwise one on the same object is used.
    if (!targetGraphic) {
        targetGraphic = GetComponent<Graphic>();
    }
}

void Selectable::OnEnable() {
    ApplyState();
}

void Selectable::OnDisable() {
    // Without this, a control disabled while held down would still count as pressed when enabled
    // again. The selection is left as it is.
    pressed_ = false;
}

void Selectable::setInteractable(bool value) {
    interactable_ = value;
    if (!value) {
        pressed_ = false;
    }
    ApplyState();
}

bool Selectable::IsInteractable() const {
    return interactable_ && GroupStateOf(gameObject()).interactable;
}

// The order of the tests is the priority: a control both pressed and selected shows Pressed, and
// Disabled hides the other two without clearing their flags.
Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) {
        return State::Disabled;
    }
    if (pressed_) {
        return State::Pressed;
    }
    if (selected_) {
        return State::Selected;
    }
    return State::Normal;
}

void Selectable::Select() {
    // selected_ is not touched here; it changes only in OnSelect and OnDeselect.
    EventSystem::current().SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) {
        pressed_ = true;
    }
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyState();
}

void Selectable::OnSelect() {
    selected_ = true;
    ApplyState();
}

void Selectable::OnDeselect() {
    selected_ = false;
    ApplyState();
}

void Selectable::ApplyState() {
    if (!targetGraphic || !targetGraphic->IsAlive()) {
        return;
    }
    State state = CurrentState();
    if (transition == Transition::ColorTint) {
        Color c = colors.normalColor;
        switch (state) {
        case State::Normal:
            break;
        case State::Pressed:
            c = colors.pressedColor;
            break;
        case State::Selected:
            c = colors.selectedColor;
            break;
        case State::Disabled:
            c = colors.disabledColor;
            break;
        }
        targetGraphic->color = c;
    } else if (transition == Transition::SpriteSwap) {
        auto* image = dynamic_cast<Image*>(targetGraphic);
        if (!image) {
            return;
        }
        // Example: at rest with sprite A, a press shows B and records it in shownSprite_. On
        // release the image still holds B, so A stays the look at rest and is put back.
        if (!normalSpriteKnown_ || image->sprite != shownSprite_) {
            // A sprite this button did not put there was set by other code: it is the new
            // look at rest.
            normalSprite_ = image->sprite;
            normalSpriteKnown_ = true;
        }
        // A state with no sprite of its own falls back to the look at rest.
        std::shared_ptr<Sprite> s = normalSprite_;
        if (state == State::Pressed && spriteState.pressedSprite) {
            s = spriteState.pressedSprite;
        } else if (state == State::Selected && spriteState.selectedSprite) {
            s = spriteState.selectedSprite;
        } else if (state == State::Disabled && spriteState.disabledSprite) {
            s = spriteState.disabledSprite;
        }
        image->sprite = s;
        shownSprite_ = s;
    }
}

} // namespace engine

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/PointerEventData.h"

#include <memory>

namespace engine {

class Graphic;
class Image;
class Selectable;

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite;
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> selectedSprite;
    std::shared_ptr<Sprite> disabledSprite;
};

// Explicit neighbours for keyboard navigation (Tab in the sign-in window).
struct Navigation {
    Selectable* selectOnUp = nullptr;
    Selectable* selectOnDown = nullptr;
    Selectable* selectOnLeft = nullptr;
    Selectable* selectOnRight = nullptr;
};

// Base of the controls: interactable flag (also off under a non-interactable
// canvas group), a visual state (normal, pressed, selected, disabled) shown by
// tinting or swapping the target graphic, and navigation neighbours.
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public SelectHandler,
                   public DeselectHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class State { Normal, Pressed, Selected, Disabled };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    Graphic* targetGraphic = nullptr;
    Navigation navigation;

    bool interactable() const { return interactable_; }
    void setInteractable(bool value);
    // Interactable itself and under every canvas group above it.
    bool IsInteractable() const;
    State CurrentState() const;
    bool IsPressed() const { return pressed_; }

    void Select();
    Selectable* FindSelectableOnUp() const { return navigation.selectOnUp; }
    Selectable* FindSelectableOnDown() const { return navigation.selectOnDown; }
    Selectable* FindSelectableOnLeft() const { return navigation.selectOnLeft; }
    Selectable* FindSelectableOnRight() const { return navigation.selectOnRight; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

    // Shows the current state on the target graphic.
    void ApplyState();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override { ApplyState(); }

private:
    bool interactable_ = true;
    bool pressed_ = false;
    bool selected_ = false;
    std::shared_ptr<Sprite> normalSprite_;
    // The sprite ApplyState last gave the image.
    std::shared_ptr<Sprite> shownSprite_;
    bool normalSpriteKnown_ = false;
};

} // namespace engine

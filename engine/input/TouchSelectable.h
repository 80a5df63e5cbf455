#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/TouchFinger.h"

#include <memory>
#include <vector>

namespace engine {

// Marks an object (a sprite with a collider, or a UI element) as something
// a FingerSelector can select. The selection count goes up by one each time
// it is selected and back to 0 when it is deselected; while selected it
// remembers which fingers selected it, so drag and pinch components can
// follow only those fingers.
//
// Events, for a selected object: selected (count now above 0, raised on every
// selection), deselected, a finger going down on it and up from it (raised
// by the selector), and a tap of it. A finger's up arrives before its tap.
class TouchSelectable : public Component {
public:
    // Stays selected with no selecting finger (e.g. while its pop-up is open).
    bool selfSelected = false;

    int SelectionCount() const { return selectionCount_; }
    bool IsSelected() const { return selectionCount_ > 0 || selfSelected; }
    bool IsSelectedBy(const TouchFinger& finger) const;
    // The selecting fingers that are still touching.
    std::vector<std::shared_ptr<TouchFinger>> SelectingFingers() const;

    // Selects with `finger` (may be null); raises onSelected.
    void Select(const std::shared_ptr<TouchFinger>& finger);
    // Back to count 0; raises onDeselected when it was selected.
    void Deselect();

    Event<TouchSelectable&> onSelected;
    Event<TouchSelectable&> onDeselected;
    Event<const TouchFinger&> onSelectedFingerDown;
    Event<const TouchFinger&> onSelectedFingerUp;
    Event<const TouchFinger&> onTapped;

    std::string TypeName() const override { return "TouchSelectable"; }

protected:
    void OnDisable() override;

private:
    int selectionCount_ = 0;
    std::vector<std::weak_ptr<TouchFinger>> fingers_;
};

} // namespace engine

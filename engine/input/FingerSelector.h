#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/input/TouchFinger.h"

#include <memory>
#include <vector>

namespace engine {

class TouchSelectable;

// Selects the TouchSelectable that a finger goes down on (the picked object
// or its nearest parent with one): UI elements first, then 2D colliders,
// top-most by sorting order. By default the new selection replaces the old;
// a finger going down on nothing deselects everything. It also relays the
// selected object's finger down, finger up and tap. Objects destroyed in the
// meantime are ignored.
class FingerSelector : public Component {
public:
    // Keep earlier selections when a new object is selected.
    bool additive = false;
    // A finger that goes down on no selectable deselects everything.
    bool deselectOnEmpty = true;

    // Replaces the whole selection with `selectable`, attributed to `finger`
    // (the most recent finger when null and one is touching).
    void Select(TouchSelectable* selectable, std::shared_ptr<TouchFinger> finger = nullptr);
    void Deselect(TouchSelectable* selectable);
    void DeselectAll();
    // The live selected objects, in selection order.
    std::vector<TouchSelectable*> Selection() const;

    std::string TypeName() const override { return "FingerSelector"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnDown(const TouchFinger& finger);
    void OnUp(const TouchFinger& finger);
    void OnTap(const TouchFinger& finger);
    void Add(TouchSelectable* selectable, const std::shared_ptr<TouchFinger>& finger);

    std::vector<Ref<TouchSelectable>> selection_;
    int downId_ = 0, upId_ = 0, tapId_ = 0;
};

} // namespace engine

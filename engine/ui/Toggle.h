#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off control: a tap flips it (or, in a group that does not allow
// switching off, turns it on); `graphic` (the check mark) shows while on.
class Toggle : public Selectable, public PointerClickHandler {
public:
    Graphic* graphic = nullptr;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    ToggleGroup* group() const { return group_; }
    void setGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& data) override;

    std::string TypeName() const override { return "Toggle"; }

protected:
    void OnDestroy() override;

private:
    void Set(bool value, bool notify);
    bool isOn_ = false;
    ToggleGroup* group_ = nullptr;
};

} // namespace engine

/*
 * Holds an on/off state, shows it by enabling a graphic, and tells its group when it joins, leaves
 * or turns on.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::setGroup(ToggleGroup* group) {
    if (group_) {
        group_->UnregisterToggle(this);
    }
    group_ = group;
    if (group_) {
        group_->RegisterToggle(this);
        // A toggle that is already on announces itself, as Set will not report a state that does
        // not change.
        if (isOn_) {
            group_->NotifyToggleOn(this);
        }
    }
}

void Toggle::OnDestroy() {
    if (group_) {
        group_->UnregisterToggle(this);
    }
}

void Toggle::Set(bool value, bool notify) {
    if (value == isOn_) {
        return;
    }
    isOn_ = value;
    if (graphic) {
        graphic->setEnabled(isOn_);
    }
    // The group hears of it before the listeners do, and after isOn_ has its new value.
    if (isOn_ && group_) {
        group_->NotifyToggleOn(this);
    }
    if (notify) {
        onValueChanged.Invoke(isOn_);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    // In a group that does not allow switching off, clicking the toggle that is on changes
    // nothing.
    if (isOn_ && group_ && !group_->allowSwitchOff) {
        return;
    }
    setIsOn(!isOn_);
}

} // namespace engine

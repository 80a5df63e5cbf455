/*
 * Counts enabled backdrops in a shared counter, so the first saves the clear colour and the last
 * restores it.
 */
#include "map/MapBackdrop.h"

#include "engine/ui/UiSystem.h"

namespace marivel {

void MapBackdrop::OnEnable() {
    if (shown_++ == 0) {
        previous_ = engine::UiSystem::ClearColour();
    }
    engine::UiSystem::SetClearColour(skyColor);
}

void MapBackdrop::OnDisable() {
    if (--shown_ == 0) {
        engine::UiSystem::SetClearColour(previous_);
    }
}

} // namespace marivel

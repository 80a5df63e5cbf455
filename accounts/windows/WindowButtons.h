#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Button.h"

#include <utility>

namespace marivel {

// Subscribes a window's button to one of the window's own operations; the handler does nothing
// once the window is gone, so a click that lands during its destruction is harmless.
template <class W, class F> void OnClick(engine::Ref<engine::Button>& button, W* window, F handler) {
    if (!button) {
        return;
    }
    engine::Ref<W> self(window);
    button->onClick.AddListener([self, handler = std::move(handler)] {
        if (self) {
            handler(*self.Get());
        }
    });
}

template <class B> void SetActive(engine::Ref<B>& part, bool value) {
    if (part) {
        part->gameObject()->SetActive(value);
    }
}

template <class B> void SetInteractable(engine::Ref<B>& part, bool value) {
    if (part) {
        part->setInteractable(value);
    }
}

} // namespace marivel

/*
 * Subscribes to the panel's two closing events while enabled and raises the matching event of its
 * own for each. The listener ids kept from OnEnable are what RemoveListeners needs to unsubscribe.
 */
#include "story/panel/TextPanelEventHooks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "story/panel/TextPanelSelector.h"

namespace marivel {

void TextPanelEventHooks::OnEnable() {
    // Looked up anew at each enable, so the hooks attach to the panel present at that time.
    _textPanelSelector =
        engine::Ref<TextPanelSelector>(engine::GameObject::FindObjectOfType<TextPanelSelector>());
    if (!_textPanelSelector) {
        engine::Log::Error("TextPanelSelector not found in the scene");
        return;
    }
    engine::Ref<TextPanelEventHooks> self(this);
    _closedListener = _textPanelSelector->OnEventTextClosed.AddListener([self] {
        if (self) {
            self->OnPageTextPanelClosed.Invoke();
        }
    });
    _firstTimeListener = _textPanelSelector->OnEventTextClosedFirstTimeOnly.AddListener([self] {
        if (self) {
            self->OnPageTextPanelClosedFirstTimeOnly.Invoke();
        }
    });
}

void TextPanelEventHooks::OnDisable() {
    RemoveListeners();
}

void TextPanelEventHooks::OnDestroy() {
    RemoveListeners();
}

void TextPanelEventHooks::RemoveListeners() {
    // The panel may be destroyed before this object; then there is nothing left to unsubscribe
    // from.
    if (_textPanelSelector) {
        if (_closedListener) {
            _textPanelSelector->OnEventTextClosed.RemoveListener(_closedListener);
        }
        if (_firstTimeListener) {
            _textPanelSelector->OnEventTextClosedFirstTimeOnly.RemoveListener(_firstTimeListener);
        }
    }
    // Zero means no listener. OnDisable and OnDestroy both come through here, and the cleared ids
    // make the second pass harmless.
    _closedListener = 0;
    _firstTimeListener = 0;
}

} // namespace marivel

/*
 * Keeps the field's text and focus. Text changes, typed or from code, go through Set, which cleans
 * and limits the value, refreshes what is shown and then notifies if asked. Focus follows the
 * selection: being selected turns it on if the field is interactable, and losing the selection
 * turns it off and reports the end of the edit.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Keyboard.h"
#include "engine/text/Utf8.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine {

void InputField::Set(const std::string& value, bool notify) {
    // Invalid UTF-8 is replaced, and the limit counts code points.
    std::u32string points = Utf8::Decode(value);
    if (characterLimit > 0 && points.size() > static_cast<std::size_t>(characterLimit)) {
        points.resize(static_cast<std::size_t>(characterLimit));
    }
    std::string clean = Utf8::Encode(points);
    // Compared after the cut, so typing past the limit raises no event: with limit 3, "abcd"
    // becomes the "abc" already held.
    if (clean == text_) {
        return;
    }
    text_ = std::move(clean);
    UpdateDisplay();
    if (notify) {
        onValueChanged.Invoke(text_);
    }
}

void InputField::UpdateDisplay() {
    if (textComponent) {
        if (contentType == ContentType::Password) {
            textComponent->text = std::string(Utf8::Decode(text_).size(), asteriskChar);
        } else {
            textComponent->text = text_;
        }
    }
    if (placeholder) {
        placeholder->setEnabled(text_.empty());
    }
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) {
        return;
    }
    if (EventSystem::current().currentSelectedGameObject() != gameObject()) {
        Select(); // OnSelect comes back here
        return;
    }
    // A field that is still selected after DeactivateInputField takes its focus back directly.
    focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) {
        return;
    }
    // Cleared first, so a listener that deactivates the field again does not end the edit twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    if (IsInteractable()) {
        focused_ = true;
    }
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::Update() {
    if (!focused_) {
        return;
    }
    // Backspace and typed text edit one copy, so a frame with both raises at most one change
    // event.
    std::string value = text_;
    bool changed = false;
    if (Keyboard::GetKeyDown(Key::Backspace) && !value.empty()) {
        std::u32string points = Utf8::Decode(value);
        points.pop_back();
        value = Utf8::Encode(points);
        changed = true;
    }
    const std::string& typed = Keyboard::TypedText();
    if (!typed.empty()) {
        value += typed;
        changed = true;
    }
    if (changed) {
        Set(value, true);
    }
}

} // namespace engine

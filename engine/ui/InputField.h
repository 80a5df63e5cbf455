#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

#include <string>

namespace engine {

class Graphic;
class Text;

// A single-line text entry. Selecting it (a tap, or code moving the
// selection) focuses it; while focused, typed text is appended and Backspace
// removes the last character. Losing the selection ends the edit. Tab and
// Return do nothing here: the app polls those keys and moves the selection
// through the navigation neighbours itself.
class InputField : public Selectable, public PointerClickHandler {
public:
    enum class ContentType { Standard, Password };

    Text* textComponent = nullptr;
    Graphic* placeholder = nullptr; // shown while the text is empty
    ContentType contentType = ContentType::Standard;
    char asteriskChar = '*';
    int characterLimit = 0; // code points; 0 is no limit
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void setText(const std::string& value) { Set(value, true); }
    void SetTextWithoutNotify(const std::string& value) { Set(value, false); }
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnSelect() override;
    void OnDeselect() override;
    void OnPointerClick(PointerEventData& data) override;

    std::string TypeName() const override { return "InputField"; }

protected:
    void Start() override { UpdateDisplay(); }
    void Update() override;

private:
    void Set(const std::string& value, bool notify);
    void UpdateDisplay();

    std::string text_;
    bool focused_ = false;
};

} // namespace engine

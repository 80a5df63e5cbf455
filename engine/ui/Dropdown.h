#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

#include <string>
#include <vector>

namespace engine {

class GameObject;
class Text;

// A caption showing the chosen option; a tap opens a list of the options
// below it (one button each) and choosing one closes it.
class Dropdown : public Selectable, public PointerClickHandler {
public:
    std::vector<std::string> options;
    Text* captionText = nullptr;
    float itemHeight = 40;
    // The font size of the list's items; 0 takes the caption's.
    int itemFontSize = 0;
    UIEvent<int> onValueChanged;

    int value() const { return value_; }
    void setValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const;
    GameObject* list() const;

    void OnPointerClick(PointerEventData& data) override;

    std::string TypeName() const override { return "Dropdown"; }

protected:
    void Start() override { RefreshShownValue(); }

private:
    void Set(int v, bool notify);
    int value_ = 0;
    Ref<GameObject> list_;
};

} // namespace engine

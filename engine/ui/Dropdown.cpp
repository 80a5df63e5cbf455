/*
 * Keeps a chosen index within the options and builds the open list from scratch on each Show. The
 * list is a child panel holding one button per option, and list_ doubles as the expanded flag.
 * Choosing an item goes through setValue and then Hide, while tapping the control toggles between
 * Show and Hide.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

void Dropdown::Set(int v, bool notify) {
    // With three options, 7 becomes 2 and -1 becomes 0; the empty case is separate because clamp
    // needs an upper bound not below the lower.
    v = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    bool changed = v != value_;
    value_ = v;
    RefreshShownValue();
    // Listeners run last, so they see the new value and caption; choosing the current option again
    // notifies nobody.
    if (changed && notify) {
        onValueChanged.Invoke(value_);
    }
}

void Dropdown::RefreshShownValue() {
    if (captionText) {
        captionText->text = options.empty() ? std::string() : options[static_cast<std::size_t>(value_)];
    }
}

GameObject* Dropdown::list() const {
    return list_.Get();
}

bool Dropdown::IsExpanded() const {
    return list_.Get() != nullptr;
}

void Dropdown::Show() {
    if (IsExpanded() || !IsInteractable()) {
        return;
    }
    GameObject* panel = GameObject::Create("Dropdown List", gameObject());
    auto* rt = RectOf(panel);
    // Anchoring to the bottom edge with the pivot at the panel's top makes the list hang below the
    // control at its full width.
    rt->setAnchors({0, 0}, {1, 0});
    rt->setPivot({0.5f, 1});
    rt->setSizeDelta({0, itemHeight * static_cast<float>(options.size())});
    rt->setAnchoredPosition({0, 0});
    panel->AddComponent<Image>()->color = Color::White();
    // The list draws over everything else while it is open.
    auto* canvas = panel->AddComponent<Canvas>();
    // Without this flag SortedRootCanvases would leave out the nested canvas, and its sortingOrder
    // would have no effect.
    canvas->overrideSorting = true;
    canvas->sortingOrder = 30000;
    for (std::size_t i = 0; i < options.size(); ++i) {
        GameObject* item = GameObject::Create("Item " + std::to_string(i) + ": " + options[i], panel);
        auto* irt = RectOf(item);
        irt->setAnchors({0, 1}, {1, 1});
        irt->setPivot({0.5f, 1});
        irt->setSizeDelta({0, itemHeight});
        // Items stack downwards from the panel's top: at height 40, item 2 sits at -80.
        irt->setAnchoredPosition({0, -itemHeight * static_cast<float>(i)});
        item->AddComponent<Image>()->color = Color::White();
        auto* button = item->AddComponent<Button>();
        int index = static_cast<int>(i);
        // The index is captured by value, since each button needs its own and the loop is over by
        // the time of a tap.
        button->onClick.AddListener([this, index] {
            setValue(index);
            Hide();
        });
        GameObject* label = GameObject::Create("Label", item);
        RectOf(label)->Stretch();
        auto* text = label->AddComponent<Text>();
        text->text = options[i];
        if (captionText) {
            text->font = captionText->font;
            text->fontSize = itemFontSize > 0 ? itemFontSize : captionText->fontSize;
            text->color = captionText->color;
        }
        text->alignment = TextAnchor::MiddleCenter;
    }
    list_ = panel;
}

void Dropdown::Hide() {
    if (GameObject* panel = list_.Get()) {
        Destroy(panel);
    }
    list_ = nullptr;
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (IsExpanded()) {
        Hide();
    } else {
        Show();
    }
}

} // namespace engine

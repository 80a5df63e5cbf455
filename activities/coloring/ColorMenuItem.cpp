/*
 * Makes one tinted swatch from a template and turns a press of its button into an event carrying
 * the swatch's colour; the highlight is a change of scale made by the owner's calls.
 */
#include "activities/coloring/ColorMenuItem.h"

#include "core/prefabs/PrefabCacher.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace marivel::coloring {

ColorMenuItem* ColorMenuItem::Create(engine::Rgba8 color, engine::Transform* parentTransform) {
    auto* item = PrefabCacher::CreateInstance<ColorMenuItem>(TemplateName, parentTransform);
    if (item) {
        item->Initialize(color);
    }
    return item;
}

void ColorMenuItem::Awake() {
    if (_button) {
        _button->onClick.AddListener([this] { OnClicked(); });
    }
}

void ColorMenuItem::Initialize(engine::Rgba8 color) {
    _color = color;
    if (_colorImage) {
        // Bytes become fractions of 1: 255 gives 1.0 and 128 about 0.502.
        _colorImage->setColor({color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f});
    }
}

void ColorMenuItem::Select() {
    // The scale is set, not multiplied, so selecting twice still gives 1.25.
    gameObject()->transform().setLocalScale({ScaleOnSelect, ScaleOnSelect, ScaleOnSelect});
}

void ColorMenuItem::Deselect() {
    gameObject()->transform().setLocalScale({1, 1, 1});
}

} // namespace marivel::coloring

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/Rgba8.h"

namespace engine {
class Button;
class Image;
class Transform;
} // namespace engine

namespace marivel::coloring {

// One colour swatch of the palette: tinted with its colour, larger while selected.
class ColorMenuItem : public engine::Component {
public:
    static constexpr const char* TemplateName = "ColorTheStoryColorMenuItem";
    static constexpr float ScaleOnSelect = 1.25f;

    // Set in the template.
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _colorImage;

    engine::Event<engine::Rgba8> EventClick;

    // Null when the template cannot be built.
    static ColorMenuItem* Create(engine::Rgba8 color, engine::Transform* parentTransform);
    void Initialize(engine::Rgba8 color);
    void OnClicked() { EventClick.Invoke(_color); }
    void Select();
    void Deselect();
    engine::Rgba8 color() const { return _color; }

    std::string TypeName() const override { return "ColorTheStory.ColorMenuItem"; }

protected:
    void Awake() override;

private:
    engine::Rgba8 _color;
};

} // namespace marivel::coloring

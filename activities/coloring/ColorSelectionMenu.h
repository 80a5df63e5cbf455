#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Rgba8.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Sequence;
class Slider;
class Sprite;
class Transform;
} // namespace engine

namespace marivel::coloring {

class ColorMenuItem;

// The colouring page's palette drawer: a swatch per colour, the brush button with its size
// slider (shown for a while after each press, kept while it is dragged), the bucket button
// and the toggle that slides the drawer open or shut. It reports choices; the page decides.
class ColorSelectionMenu : public engine::Component {
public:
    static constexpr const char* TemplateName = "ColorTheStoryColorSelectionMenu";
    static constexpr double SliderDisplayDuration = 2.5;
    static constexpr double SliderFadeDuration = 0.5;
    static constexpr double DrawerOpenDuration = 0.25;
    static constexpr double DrawerCloseDuration = 0.5;

    // Set in the template.
    engine::Ref<engine::Button> _paintbrushButton;
    engine::Ref<engine::Button> _paintBucketButton;
    engine::Ref<engine::Button> _toggleButton;
    engine::Ref<engine::Slider> _paintbrushSizeSlider;
    engine::Ref<engine::CanvasGroup> _paintbrushSizeCanvasGroup;
    engine::Ref<engine::RectTransform> _menuContentRectTransform;
    engine::Ref<engine::GameObject> _colorMenuItemContainer;
    engine::Ref<engine::ScrollRect> _scrollRect;
    std::string _paintbrushActiveSprite;
    std::string _paintbrushInactiveSprite;
    std::string _paintBucketActiveSprite;
    std::string _paintBucketInactiveSprite;
    engine::Vec2 _scrollRectStartValue{0, 0};
    bool isShowing = true;

    engine::Event<engine::Rgba8> EventClickColor;
    engine::Event<> EventClickPaintbrush;
    engine::Event<> EventClickPaintBucket;
    engine::Event<int> EventUpdateBrushSizeValue;

    // Null when the template cannot be built.
    static ColorSelectionMenu* Create(const std::vector<engine::Rgba8>& colors, int startingBrushSize,
                                      engine::Transform* parentTransform);
    void Initialize(const std::vector<engine::Rgba8>& colors, int startingBrushSize);

    // Moves the highlight to the colour's swatch; a colour not in the palette raises
    // std::out_of_range.
    void SelectColor(engine::Rgba8 color);
    void SetPaintbrushActive();
    void SetPaintBucketActive();
    // For the scene's touch events: a lifted finger queues the slider's fade-out while the slider
    // is usable; a finger on the slider cancels it.
    void OnTouchEnd();
    void CancelPaintbrushSliderFadeOut();
    void Dispose();

    void OnClickedPaintbrushButton();
    void OnClickedPaintBucketButton();
    void OnToggleClicked();
    void OnPaintbrushSizeSliderValueChanged(float value);

    const std::vector<engine::Ref<ColorMenuItem>>& items() const { return _colorMenuItems; }
    ColorMenuItem* selected() const { return _selected.Get(); }
    bool IsFadeOutPending() const;

    std::string TypeName() const override { return "ColorTheStory.ColorSelectionMenu"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static std::uint32_t Key(engine::Rgba8 color);
    void QueueFadeOut();
    void SetButtonSprite(engine::Button* button, const std::string& sprite);
    void SetSliderInteractable(bool on);

    std::vector<engine::Ref<ColorMenuItem>> _colorMenuItems;
    std::vector<std::pair<engine::Ref<ColorMenuItem>, int>> _itemSubscriptions;
    std::map<std::uint32_t, engine::Ref<ColorMenuItem>> _colorMenuItemsByColor32;
    engine::Ref<ColorMenuItem> _selected;
    std::shared_ptr<engine::Sequence> _sliderFadeSequence;
    std::shared_ptr<engine::Sequence> _sliderFadeIn;
    std::shared_ptr<engine::Sequence> _drawerSlide;
};

} // namespace marivel::coloring

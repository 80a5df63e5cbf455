#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/templates/EventList.h"
#include "engine/tween/Easing.h"

#include <memory>
#include <vector>

namespace engine {
class Image;
class RectTransform;
class ScrollRect;
class Graphic;
class Tween;
} // namespace engine

namespace marivel {

// The sliding narration panel of a story page. It is open when a page starts; closing slides it
// out to the reading side's edge (left, or right in a right-to-left language) while the page art
// scrolls to its middle and the dimming layer fades away; opening brings everything back.
class TextPanelSelector : public engine::Component {
public:
    engine::Ref<engine::GameObject> contentButton;
    engine::Vec2 _textPanelOpenPosition{};
    engine::Vec2 _textPanelClosedPosition{};
    bool _textPanelIsOpen = true;
    engine::Ref<engine::Image> _dimBackground;
    float _closedTextPanelMargin = 830;
    float openEaseOvershoot = 1.1f;
    engine::Ease openEaseType = engine::Ease::OutBack;
    float openEaseTime = 0.25f;
    float closeEaseOvershoot = 1.1f;
    engine::Ease closeEaseType = engine::Ease::InBack;
    float closeEaseTime = 0.25f;
    engine::Ref<engine::RectTransform> _rectTransform;
    // The page art's horizontal scroll view, set by the story manager after each page art build.
    engine::Ref<engine::ScrollRect> ContentArtBackgroundScroller;
    bool _onPhone = true;
    bool FirstTimeClosingText = true;
    engine::EventList OnEventTextClosed;
    engine::EventList OnEventTextClosedFirstTimeOnly;

    static constexpr double SlideTime = 0.7;
    static constexpr double FadeTime = 0.25;
    static constexpr float TabletClosedMargin = 1500;

    bool IsOpen() const { return _textPanelIsOpen; }

    void SelectTextCanvas();
    void DeselectTextCanvas();
    void InstaShowPanel();

    std::string TypeName() const override { return "TextPanelSelector"; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Ends the slide, scroll and fades still running, so a new move starts from where they are
    // and a close that was cut short raises no events on the next page.
    void KillTweens();
    void Keep(std::shared_ptr<engine::Tween> tween);
    void FadeTexts(float textAlpha, float dimAlpha);
    // Tweens the page art's normalised scroll position (the library's default easing).
    void ScrollArtTo(engine::Vec2 normalized);
    engine::Graphic* NarrationText() const;

    std::vector<std::shared_ptr<engine::Tween>> _tweens;
};

} // namespace marivel

/*
 * Moves the narration panel between an open and a closed position, with fades and a scroll of the
 * page art alongside. Start works out both positions, then SelectTextCanvas and DeselectTextCanvas
 * each end the running tweens, start new ones and keep them in one shared list. The closing events
 * are raised when the closing slide completes, not when it begins. InstaShowPanel resets the panel
 * to open without a slide.
 */
#include "story/panel/TextPanelSelector.h"

#include "core/LocalizationManager.h"
#include "core/layout/DeviceTypeDetector.h"
#include "core/localization/JSONLocalizer.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "story/StoryManager.h"
#include "story/panel/ReadButton.h"

namespace marivel {

void TextPanelSelector::Awake() {
    _onPhone = DeviceTypeDetector::IsPhone();
    // Phones keep the margin the field already holds, 830 by default; other devices take 1500.
    if (!_onPhone) {
        _closedTextPanelMargin = TabletClosedMargin;
    }
}

void TextPanelSelector::Start() {
    if (!_rectTransform) {
        _rectTransform = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
    }
    if (!_rectTransform) {
        return;
    }
    // The open position is wherever the layout put the panel, so this must be read before anything
    // moves it. Until then both stored positions are zero.
    _textPanelOpenPosition = _rectTransform->anchoredPosition();
    const float shift =
        LocalizationManager::IsTextRightToLeft() ? _closedTextPanelMargin : -_closedTextPanelMargin;
    // With an open x of 100 and a margin of 1500, the closed x is -1400, or 1600 in a
    // right-to-left language. The y never changes.
    _textPanelClosedPosition = {_textPanelOpenPosition.x + shift, _textPanelOpenPosition.y};
}

void TextPanelSelector::OnDestroy() {
    KillTweens();
}

void TextPanelSelector::KillTweens() {
    for (auto& tween : _tweens) {
        if (tween && !tween->HasEnded()) {
            tween->Kill();
        }
    }
    _tweens.clear();
}

void TextPanelSelector::Keep(std::shared_ptr<engine::Tween> tween) {
    if (tween) {
        _tweens.push_back(std::move(tween));
    }
}

// Prefers the text the story manager holds and falls back to one found under this object. The
// result can be null, which callers must test.
engine::Graphic* TextPanelSelector::NarrationText() const {
    StoryManager* story = StoryManager::Instance();
    if (story && story->textLocalizer) {
        return story->textLocalizer->TextField();
    }
    if (auto* localizer = gameObject()->GetComponentInChildren<JSONLocalizer>(true)) {
        return localizer->TextField();
    }
    return nullptr;
}

void TextPanelSelector::FadeTexts(float textAlpha, float dimAlpha) {
    if (engine::Graphic* text = NarrationText()) {
        Keep(engine::TweenShortcuts::Fade(*text, textAlpha, FadeTime));
    }
    if (_dimBackground) {
        Keep(engine::TweenShortcuts::Fade(*_dimBackground, dimAlpha, FadeTime));
    }
}

void TextPanelSelector::ScrollArtTo(engine::Vec2 normalized) {
    engine::ScrollRect* scroller = ContentArtBackgroundScroller.Get();
    if (!scroller) {
        return;
    }
    engine::Ref<engine::ScrollRect> ref(scroller);
    // The page art can be replaced while the scroll runs, so both callbacks test the reference:
    // the getter then returns a zero vector and the setter does nothing.
    auto scroll =
        engine::Tweens::To<engine::Vec2>([ref] { return ref ? ref->normalizedPosition() : engine::Vec2{}; },
                                         [ref](const engine::Vec2& v) {
                                             if (ref) {
                                                 ref->setNormalizedPosition(v);
                                             }
                                         },
                                         normalized, SlideTime);
    scroll->SetTarget(scroller);
    Keep(scroll);
}

void TextPanelSelector::SelectTextCanvas() {
    if (_textPanelIsOpen) {
        return;
    }
    // Must come before the new tweens are kept, as it empties the whole list. It also drops a
    // closing slide's completion callback when the panel is reopened midway.
    KillTweens();
    if (!_onPhone) {
        if (StoryManager* story = StoryManager::Instance(); story && story->readButton) {
            story->readButton->Hide();
        }
    }
    // Zero is the start of the scroll range and 0.5, used on closing, its middle. The targets are
    // the same in both reading directions.
    ScrollArtTo({0, 0});
    if (_rectTransform) {
        auto slide = engine::TweenShortcuts::AnchorPos(*_rectTransform, _textPanelOpenPosition, SlideTime);
        slide->SetEase(openEaseType, openEaseOvershoot, openEaseTime);
        Keep(slide);
    }
    if (contentButton) {
        contentButton->SetActive(true);
    }
    // Set as the move starts, so IsOpen tells where the panel is heading. A click in the middle of
    // a slide therefore reverses it.
    _textPanelIsOpen = true;
    FadeTexts(1.0f, 0.5f);
}

void TextPanelSelector::DeselectTextCanvas() {
    if (!_textPanelIsOpen) {
        return;
    }
    KillTweens();
    if (!_onPhone) {
        if (StoryManager* story = StoryManager::Instance(); story && story->readButton) {
            story->readButton->Show();
        }
    }
    ScrollArtTo({0.5f, 0});
    // Both closing events hang on this slide's end, so without a rect transform the panel closes
    // without raising them.
    if (_rectTransform) {
        auto slide = engine::TweenShortcuts::AnchorPos(*_rectTransform, _textPanelClosedPosition, SlideTime);
        slide->SetEase(closeEaseType, closeEaseOvershoot, closeEaseTime);
        engine::Ref<TextPanelSelector> self(this);
        slide->OnComplete([self] {
            if (!self) {
                return;
            }
            // The flag is cleared only when a slide completes. If the first close is cut short
            // after 0.3 of its 0.7 seconds, the next full close still counts as the first. On that
            // close the first-time event comes before the ordinary one.
            if (self->FirstTimeClosingText) {
                self->FirstTimeClosingText = false;
                self->OnEventTextClosedFirstTimeOnly.Invoke();
            }
            self->OnEventTextClosed.Invoke();
        });
        Keep(slide);
    }
    if (contentButton) {
        contentButton->SetActive(false);
    }
    _textPanelIsOpen = false;
    // The text drops to half alpha, not to zero, and leaves the view with the slide; only the
    // dimming layer fades out fully. Both fades take 0.25 seconds, so they finish well before the
    // slide.
    FadeTexts(0.5f, 0.0f);
}

void TextPanelSelector::InstaShowPanel() {
    KillTweens();
    // Makes the next completed close raise the first-time event again. The page art's scroll and
    // the read button are left as they are.
    FirstTimeClosingText = true;
    if (_rectTransform) {
        _rectTransform->setAnchoredPosition(_textPanelOpenPosition);
    }
    if (contentButton) {
        contentButton->SetActive(true);
    }
    _textPanelIsOpen = true;
    if (engine::Graphic* text = NarrationText()) {
        text->CrossFadeAlpha(1.0f);
    }
    if (_dimBackground) {
        _dimBackground->CrossFadeAlpha(0.5f);
    }
}

} // namespace marivel

/*
 * Fades the button in and out and turns its clicks into opening or closing the panel. Start
 * publishes the button on the story manager, which is where the panel finds it to call Show and
 * Hide. Both share one fade, and each ends the previous one before starting its own.
 */
#include "story/panel/ReadButton.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "story/StoryManager.h"
#include "story/panel/TextPanelSelector.h"

namespace marivel {

void ReadButton::Awake() {
    if (image) {
        image->setColor({1, 1, 1, 0});
    }
}

void ReadButton::Start() {
    if (StoryManager* story = StoryManager::Instance()) {
        story->readButton = engine::Ref<ReadButton>(this);
    }
}

void ReadButton::OnDestroy() {
    KillFade();
}

void ReadButton::KillFade() {
    if (_fade && !_fade->HasEnded()) {
        _fade->Kill();
    }
    _fade.reset();
}

void ReadButton::Show() {
    // A hide still fading out would otherwise switch the button off after it was shown again.
    KillFade();
    // A finished Hide leaves the object inactive, so it must be switched on before it can fade in.
    gameObject()->SetActive(true);
    if (image) {
        _fade = engine::TweenShortcuts::Tint(*image, {1, 1, 1, 1}, FadeTime);
    }
}

void ReadButton::Hide() {
    KillFade();
    // With no image there is nothing to fade, so the object goes off at once.
    if (!image) {
        gameObject()->SetActive(false);
        return;
    }
    engine::Ref<engine::GameObject> object(gameObject());
    _fade = engine::TweenShortcuts::Tint(*image, {1, 1, 1, 0}, FadeTime);
    _fade->OnComplete([object] {
        if (object) {
            object->SetActive(false);
        }
    });
}

void ReadButton::OnClick() {
    StoryManager* story = StoryManager::Instance();
    if (!story || !story->textPanelSelector) {
        return;
    }
    // Neither fade is started here; the panel calls Hide or Show itself as it moves.
    if (story->textPanelSelector->IsOpen()) {
        story->textPanelSelector->DeselectTextCanvas();
    } else {
        story->textPanelSelector->SelectTextCanvas();
    }
}

} // namespace marivel

/*
 * Shows a picture once, in response to a panel event. Start subscribes to the panel, ShowHint
 * builds a canvas and image under this object and runs a two-part fade, and the end of that fade
 * destroys the object. OnDestroy undoes whatever is still pending at that point.
 */
#include "story/panel/ButtonPrompt.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "story/StoryManager.h"
#include "story/panel/TextPanelSelector.h"

namespace marivel {

void ButtonPrompt::Start() {
    StoryManager* story = StoryManager::Instance();
    // The story manager must already hold its panel when this runs, because the subscription is
    // not tried again later.
    if (!story || story->currentPage() != 1 || !story->textPanelSelector) {
        return;
    }
    _panel = story->textPanelSelector;
    engine::Ref<ButtonPrompt> self(this);
    _listener = _panel->OnEventTextClosedFirstTimeOnly.AddListener([self] {
        if (self) {
            self->ShowHint();
        }
    });
}

void ButtonPrompt::OnDestroy() {
    if (_panel && _listener) {
        _panel->OnEventTextClosedFirstTimeOnly.RemoveListener(_listener);
    }
    _listener = 0;
    // A running fade still works on the hint's image, which goes away with this object, so it is
    // ended here.
    if (_sequence && !_sequence->HasEnded()) {
        _sequence->Kill();
    }
}

void ButtonPrompt::ShowHint() {
    // The sequence pointer is never reset, so it also serves as the mark that the hint was already
    // shown.
    if (_sequence) {
        return;
    }
    engine::GameObject* layer = engine::GameObject::Create("PromptCanvas", gameObject());
    auto* canvas = layer->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = HintSortingOrder;

    engine::GameObject* hint = engine::GameObject::Create("PromptTest", layer);
    auto* rect = hint->AddComponent<engine::RectTransform>();
    rect->setSizeDelta({2, 2});
    hint->transform().setPosition(transform().position());
    auto* image = hint->AddComponent<engine::Image>();
    image->preserveAspect = true;
    // Starts at zero alpha so that the first fade has something to bring in.
    image->setColor({1, 1, 1, 0});
    image->sprite = _sprite;

    engine::Ref<engine::GameObject> self(gameObject());
    _sequence = engine::Tweens::NewSequence();
    // The two appended fades run one after the other, one second each, so the hint lasts two
    // seconds.
    _sequence->Append(engine::TweenShortcuts::Tint(*image, {1, 1, 1, 1}, FadeTime));
    _sequence->Append(engine::TweenShortcuts::Tint(*image, {1, 1, 1, 0}, FadeTime));
    _sequence->OnComplete([self] {
        if (self) {
            engine::Destroy(self.Get());
        }
    });
}

} // namespace marivel

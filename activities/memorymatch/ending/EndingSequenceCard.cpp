/*
 * Slides one picture into the place where its layout put it. Create makes the instance and hands
 * it to Initialize, which loads the picture and hides the graphic; AnimateIn later shows it and
 * runs the move. A caller learns of the start through the event and of the end when the routine
 * finishes.
 */
#include "activities/memorymatch/ending/EndingSequenceCard.h"

#include "activities/memorymatch/MemoryMatchTemplates.h"
#include "core/assets/AssetManager.h"
#include "core/prefabs/PrefabCacher.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace marivel::memorymatch {

EndingSequenceCard* EndingSequenceCard::Create(const CardDesignData& design,
                                               engine::Transform* transformParent) {
    auto* card =
        PrefabCacher::CreateInstance<EndingSequenceCard>(MemoryMatchTemplates::EndingCard, transformParent);
    if (card) {
        card->Initialize(design);
    }
    return card;
}

void EndingSequenceCard::Initialize(const CardDesignData& design) {
    if (_cardImage) {
        _cardImage->setSprite(AssetManager::GetCachedSprite(design.image));
    }
    if (_graphicRectTransform) {
        _graphicRectTransform->gameObject()->SetActive(false);
    }
}

// The event fires even without a graphic, so listeners still hear of this card. The resting
// position is read here, after a frame's wait, and not in Initialize. With the default offset, a
// graphic resting at y 500 starts at y 200 and moves back to 500.
engine::Routine<> EndingSequenceCard::AnimateIn(float duration) {
    co_await engine::NextFrame{};
    EventAnimationStart.Invoke();
    if (!_graphicRectTransform) {
        co_return;
    }
    auto& moving = _graphicRectTransform->transform();
    _startingPosition = moving.position();
    moving.setPosition(_startingPosition + _offset);
    // Shown only after the move to the offset, so it never appears at its resting place first.
    _graphicRectTransform->gameObject()->SetActive(true);
    auto tween = engine::TweenShortcuts::Move(moving, _startingPosition, duration);
    tween->SetEase(engine::Ease::OutQuad);
    co_await engine::WaitUntil([tween] { return !tween->IsActive(); });
}

void EndingSequenceCard::Dispose() {
    EventAnimationStart.Clear();
}

} // namespace marivel::memorymatch

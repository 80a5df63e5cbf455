/*
 * Brings a handful of cards in with overlapping slides. Initialize creates the cards and passes
 * their start events on as the group's own; AnimateCardsIn announces the group once and then
 * launches the cards at a fixed interval. Dispose cuts the listeners at both levels and forgets
 * the cards.
 */
#include "activities/memorymatch/ending/EndingSequenceGroup.h"

#include "activities/memorymatch/MemoryMatchTemplates.h"
#include "activities/memorymatch/ending/EndingChildren.h"
#include "activities/memorymatch/ending/EndingSequenceCard.h"
#include "core/prefabs/PrefabCacher.h"
#include "engine/core/GameObject.h"

namespace marivel::memorymatch {

EndingSequenceGroup* EndingSequenceGroup::Create(const std::vector<CardDesignData>& dataset,
                                                 engine::Transform* transformParent) {
    auto* group =
        PrefabCacher::CreateInstance<EndingSequenceGroup>(MemoryMatchTemplates::EndingGroup, transformParent);
    if (group) {
        group->Initialize(dataset);
    }
    return group;
}

void EndingSequenceGroup::Initialize(const std::vector<CardDesignData>& dataset) {
    DestroyChildrenNow(_endingCardContainer.Get());
    _endingCards.clear();
    for (const auto& design : dataset) {
        auto* card = EndingSequenceCard::Create(
            design, _endingCardContainer ? &_endingCardContainer->transform() : nullptr);
        if (!card) {
            continue;
        }
        card->EventAnimationStart.Subscribe([this] { OnCardAnimationStarted(); });
        _endingCards.emplace_back(card);
    }
}

// Cards are started but not awaited, so their slides overlap. With two cards and the defaults,
// they start at 0 and 0.1 seconds and the routine ends at 0.2, while the second card lands at
// about 0.35. An awaiting caller therefore resumes before the last card is in place.
engine::Routine<> EndingSequenceGroup::AnimateCardsIn() {
    co_await engine::NextFrame{};
    EventGroupAnimationStart.Invoke();
    for (const auto& card : _endingCards) {
        if (card) {
            card->StartRoutine(card->AnimateIn(_cardMovementAnimationDuration));
        }
        // Also waited for a card that is gone, so the rhythm stays the same.
        co_await engine::WaitForSeconds{_delayBetweenCards};
    }
}

void EndingSequenceGroup::Dispose() {
    EventGroupAnimationStart.Clear();
    EventCardAnimationStart.Clear();
    for (const auto& card : _endingCards) {
        if (card) {
            card->Dispose();
        }
    }
    _endingCards.clear();
}

} // namespace marivel::memorymatch

/*
 * Declares the middle level between a row and its cards. It has one event for itself, fired once
 * per run, and one that repeats the start of each card, so the row above needs no link to single
 * cards.
 */
#pragma once

#include "activities/memorymatch/StoryMemoryMatchDesignData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace marivel::memorymatch {

class EndingSequenceCard;

// A small group of the ending's pictures that come in one after another.
// Made from "StoryMemoryMatchEndingSequenceGroup".
class EndingSequenceGroup : public engine::Component {
public:
    // Length of one card's slide, in seconds.
    float _cardMovementAnimationDuration = 0.25f;
    // Seconds between card starts. Being shorter than the slide, it makes neighbours overlap by
    // 0.15 seconds.
    float _delayBetweenCards = 0.1f;
    // Parent of the created cards. Initialize destroys its existing children, so nothing lasting
    // may be kept under it.
    engine::Ref<engine::GameObject> _endingCardContainer;

    engine::Event<> EventGroupAnimationStart;
    engine::Event<> EventCardAnimationStart;

    static EndingSequenceGroup* Create(const std::vector<CardDesignData>& cardDesignDataset,
                                       engine::Transform* transformParent);
    void Initialize(const std::vector<CardDesignData>& cardDesignDataset);
    void OnCardAnimationStarted() { EventCardAnimationStart.Invoke(); }
    engine::Routine<> AnimateCardsIn();
    void Dispose();

    const std::vector<engine::Ref<EndingSequenceCard>>& cards() const { return _endingCards; }

    std::string TypeName() const override { return "StoryMemoryMatch.EndingSequenceGroup"; }

private:
    std::vector<engine::Ref<EndingSequenceCard>> _endingCards;
};

} // namespace marivel::memorymatch

/*
 * Declares the level between the whole ending and its groups. Create fills the row at once,
 * AnimateGroupsIn plays it, and the two events let the owner hear every group and card start
 * through one subscription each.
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

class EndingSequenceGroup;

// One row of the ending: its groups come in one after another.
// Made from "StoryMemoryMatchEndingSequenceRow".
class EndingSequenceRow : public engine::Component {
public:
    using Groups = std::vector<std::vector<CardDesignData>>;

    // Seconds from the end of one group's routine to the next group. It is long enough, with the
    // group defaults, for the last card to land first.
    float _delayBetweenGroups = 0.25f;
    // Parent of the created groups; Initialize clears out its children before building.
    engine::Ref<engine::GameObject> _endingSequenceCardGroupContainer;

    engine::Event<> EventGroupAnimationStart;
    engine::Event<> EventCardAnimationStart;

    static EndingSequenceRow* Create(const Groups& rowCardGroups, engine::Transform* parentTransform);
    void Initialize(const Groups& rowCardGroups);
    engine::Routine<> AnimateGroupsIn();
    void OnGroupAnimationStarted() { EventGroupAnimationStart.Invoke(); }
    void OnCardAnimationStarted() { EventCardAnimationStart.Invoke(); }
    void Dispose();

    const std::vector<engine::Ref<EndingSequenceGroup>>& groups() const { return _endingSequenceCardGroups; }

    std::string TypeName() const override { return "StoryMemoryMatch.EndingSequenceRow"; }

private:
    std::vector<engine::Ref<EndingSequenceGroup>> _endingSequenceCardGroups;
};

} // namespace marivel::memorymatch

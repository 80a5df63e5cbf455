#pragma once

#include "activities/memorymatch/StoryMemoryMatchDesignData.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace marivel {
class ConfettiController;
}

namespace marivel::memorymatch {

class EndingSequenceRow;

// The memory match's ending: the activity's card pictures slide in, row by row and group by
// group, with a sound each; then confetti, and the sequence ends two seconds later.
// Made from "StoryMemoryMatchEndingSequenceController".
class EndingSequenceController : public engine::Component {
public:
    static constexpr double TailSeconds = 2.0;

    std::vector<int> _groupsInEachRow{3, 3, 2, 2};
    int _groupSize = 2;
    engine::Ref<engine::GameObject> _endingSequenceRowContainer;

    static EndingSequenceController* Create(const StoryMemoryMatchDesignData& activityDesignData,
                                            engine::Transform* parentTransform);
    void Initialize(const StoryMemoryMatchDesignData& activityDesignData);
    engine::Routine<> PlaySequence();
    engine::Routine<> AnimateRowsIn();
    void OnGroupAnimationStarted();
    void OnCardAnimationStarted();
    void Dispose();

    // The groups of each row, as the design's cards are cut up (the rows' content).
    static std::vector<std::vector<std::vector<CardDesignData>>>
    Layout(const std::vector<CardDesignData>& cards, const std::vector<int>& groupsInEachRow, int groupSize);

    const std::vector<engine::Ref<EndingSequenceRow>>& rows() const { return _endingSequenceRows; }
    ConfettiController* confetti() const { return _confettiController.Get(); }

    std::string TypeName() const override { return "StoryMemoryMatch.EndingSequenceController"; }

private:
    engine::Ref<ConfettiController> _confettiController;
    std::vector<engine::Ref<EndingSequenceRow>> _endingSequenceRows;
    std::vector<std::string> _winPairSounds{"WinPair1", "WinPair2", "WinPair3"};
};

} // namespace marivel::memorymatch

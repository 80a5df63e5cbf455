/*
 * Declares a picture that is built hidden and revealed once by a routine. Initialize must come
 * before AnimateIn, since it sets the sprite and the hidden state that the slide starts from;
 * Create does this for its callers.
 */
#pragma once

#include "activities/memorymatch/StoryMemoryMatchDesignData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <string>

namespace engine {
class Image;
class RectTransform;
class Transform;
} // namespace engine

namespace marivel::memorymatch {

// One picture of the memory match's ending: hidden until it slides in from `_offset`.
// Made from "StoryMemoryMatchEndingSequenceCard".
class EndingSequenceCard : public engine::Component {
public:
    // Added to the graphic's world position, not its local one, to get the start of the slide.
    engine::Vec3 _offset{0, -300, 0};
    engine::Ref<engine::Image> _cardImage;
    // The part that is hidden and moved, while the card's own object stays active and can run the
    // routine.
    engine::Ref<engine::RectTransform> _graphicRectTransform;

    engine::Event<> EventAnimationStart;

    static EndingSequenceCard* Create(const CardDesignData& cardDesignData,
                                      engine::Transform* transformParent);
    void Initialize(const CardDesignData& cardDesignData);
    engine::Routine<> AnimateIn(float duration);
    void Dispose();

    std::string TypeName() const override { return "StoryMemoryMatch.EndingSequenceCard"; }

private:
    // Where the slide ends; set by AnimateIn.
    engine::Vec3 _startingPosition{};
};

} // namespace marivel::memorymatch

#pragma once

#include "core/registry/Link.h"

#include <memory>
#include <string>

namespace marivel {

// What the story player asks of the progression model (map/): the hidden-gem rules of a reading
// and the record of a right answer.
struct IStoryProgression : LinkInterface {
    // Gems placed at most in one reading of a story (MetaProgression.maxGemsPerPlaythrough).
    virtual int maxGemsPerPlaythrough() = 0;
    // Chance in percent that a page start places a gem (MetaProgression.gemSpawnChance).
    virtual int gemSpawnChance() = 0;
    // A right answer to a question (MetaProgression.TriviaQuestionAnswered): only the first one
    // of a question id counts for the current kid.
    virtual void TriviaQuestionAnswered(const std::string& questionId) = 0;

    // Until the progression model is installed no gem is placed (both values are 0) and no answer
    // is recorded.
    static std::shared_ptr<IStoryProgression> MakeNotBuilt();
};

} // namespace marivel

/*
 * Supplies the progression answers that hold before the real model is installed; each query or
 * answer is recorded, and the numbers returned are fixed.
 */
#include "core/services/IStoryProgression.h"

#include "core/registry/NotBuilt.h"

namespace marivel {

namespace {
struct NotBuiltStoryProgression : IStoryProgression {
    bool IsNotBuilt() const override { return true; }
    int maxGemsPerPlaythrough() override {
        NotBuilt::Record("MetaProgression.maxGemsPerPlaythrough");
        return 0;
    }
    int gemSpawnChance() override {
        NotBuilt::Record("MetaProgression.gemSpawnChance");
        return 0;
    }
    void TriviaQuestionAnswered(const std::string& questionId) override {
        // Each call is recorded, repeats of a question id included; the rule that only the first
        // answer counts is not applied here.
        NotBuilt::Record("MetaProgression.TriviaQuestionAnswered(" + questionId + ")");
    }
};
} // namespace

std::shared_ptr<IStoryProgression> IStoryProgression::MakeNotBuilt() {
    return std::make_shared<NotBuiltStoryProgression>();
}

} // namespace marivel

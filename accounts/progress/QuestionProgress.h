#pragma once

#include "engine/json/Json.h"

#include <string>

namespace marivel {

// A question answered right, with how often that was recorded.
struct QuestionProgress {
    std::string id;
    int count = 0;

    QuestionProgress() = default;
    QuestionProgress(std::string questionId, int count_ = 1) : id(std::move(questionId)), count(count_) {}

    static void Describe(engine::json::Fields<QuestionProgress>& f) {
        f.Field("id", &QuestionProgress::id);
        f.Field("count", &QuestionProgress::count);
    }
};

} // namespace marivel

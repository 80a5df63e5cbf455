#pragma once

#include "core/QuestionDesignData.h"
#include "core/stories/StoryId.h"
#include "engine/json/Json.h"

#include <map>
#include <string>

namespace marivel {

// The typed view of a story data file "story{N}_data": what the question flow and the activity
// start read. The page flow reads the same file as a document tree.
struct StoryData {
    std::string title;
    std::string description;
    // Key of the story's activity loader: "scene_arrange", "memory_match", "sticker_sheet" or
    // "coloring_page".
    std::string activity_type;
    // Question id to question.
    std::map<std::string, QuestionDesignData> questions;

    // The catalog key of story N's data file.
    static std::string Key(int storyId) { return StoryId(storyId).DataKey(); }

    static void Describe(engine::json::Fields<StoryData>& f) {
        f.Field("title", &StoryData::title);
        f.Field("description", &StoryData::description);
        f.Field("activity_type", &StoryData::activity_type);
        f.Field("questions", &StoryData::questions);
    }
};

} // namespace marivel

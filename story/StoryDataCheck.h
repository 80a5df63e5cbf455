#pragma once

#include "engine/json/Json.h"

#include <string>

namespace marivel {

// What a story data file, read as a document tree, lacks for the page flow: at least three
// "pages" entries, every shown entry with "narration"."text", "narration"."audio" and
// "background_audio" as texts, and the closing entry's "end_scene_trivia" as a text.
// Empty when the file can be played.
std::string StoryDataProblem(const engine::json::Json& document);

} // namespace marivel

/*
 * Walks a story document from the outside in and returns the first problem found as text, or an
 * empty string. Each step relies on the types established by the one before it. StoryManager runs
 * it before reading any page.
 */
#include "story/StoryDataCheck.h"

namespace marivel {

namespace {

// "" when `object` holds `key` as a text, else what is wrong with it.
std::string TextMember(const engine::json::Json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) {
        return where + " has no \"" + key + "\"";
    }
    if (!it->is_string()) {
        return where + ": \"" + key + "\" is not a text";
    }
    return {};
}

} // namespace

std::string StoryDataProblem(const engine::json::Json& document) {
    if (!document.is_object()) {
        return "the document is not a JSON object";
    }
    auto pages = document.find("pages");
    if (pages == document.end()) {
        return "it has no \"pages\"";
    }
    if (!pages->is_array()) {
        return "\"pages\" is not an array";
    }
    const std::size_t count = pages->size();
    // Three is the smallest playable size: entry 0, one shown page at index 1, and the closing
    // entry.
    if (count < 3) {
        return "\"pages\" has " + std::to_string(count) + " entries, at least 3 are needed";
    }
    // Entry 0 is left unchecked and the last entry has its own check below; with 5 entries this
    // covers 1, 2 and 3.
    for (std::size_t index = 1; index + 1 < count; ++index) {
        const auto& entry = (*pages)[index];
        const std::string where = "page " + std::to_string(index);
        if (!entry.is_object()) {
            return where + " is not a JSON object";
        }
        auto narration = entry.find("narration");
        if (narration == entry.end()) {
            return where + " has no \"narration\"";
        }
        if (!narration->is_object()) {
            return where + ": \"narration\" is not a JSON object";
        }
        for (const char* key : {"text", "audio"}) {
            if (auto problem = TextMember(*narration, key, where + " narration"); !problem.empty()) {
                return problem;
            }
        }
        if (auto problem = TextMember(entry, "background_audio", where); !problem.empty()) {
            return problem;
        }
    }
    const auto& closing = (*pages)[count - 1];
    if (!closing.is_object()) {
        return "the closing entry is not a JSON object";
    }
    // An empty result from this last member check is also the success result of the whole
    // function.
    return TextMember(closing, "end_scene_trivia", "the closing entry");
}

} // namespace marivel

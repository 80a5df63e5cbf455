#pragma once

#include "engine/json/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marivel {

// One question of a story data file, as the question flow reads it.
struct QuestionDesignData {
    // The question's id: the key of its progress record and of its analytics.
    std::string id;
    // Key of the question text in the story's table ("strings/" + text).
    std::string text;
    // Key of the question's narration ("audio/" + audio names the file).
    std::string audio;
    // "multiple_choice", "yes_no" or "true_false".
    std::string type;
    // The 1-based option number for "multiple_choice"; "true" or "false" for the other two.
    std::string answer;
    // The catalog names of the option pictures of a "multiple_choice" question, in display order.
    std::optional<std::vector<std::string>> options;

    static void Describe(engine::json::Fields<QuestionDesignData>& f) {
        f.Field("id", &QuestionDesignData::id);
        f.Field("text", &QuestionDesignData::text);
        f.Field("audio", &QuestionDesignData::audio);
        f.Field("type", &QuestionDesignData::type);
        f.Field("answer", &QuestionDesignData::answer);
        f.Field("options", &QuestionDesignData::options);
    }
};

// The key path of one answer label of a two-button question: every "question" in the question's
// text key becomes "answer", under "strings/", followed by "/" and the label ("true", "false",
// "yes" or "no"). So the yes label of strings/q1_question is strings/q1_answer/yes.
std::string AnswerLabelPath(std::string_view questionText, std::string_view label);

} // namespace marivel

/*
 * Derives an answer label's key path by replacing text from left to right.
 */
#include "core/QuestionDesignData.h"

namespace marivel {

std::string AnswerLabelPath(std::string_view questionText, std::string_view label) {
    static constexpr std::string_view from = "question";
    static constexpr std::string_view to = "answer";
    std::string key;
    std::size_t start = 0;
    for (std::size_t at = questionText.find(from); at != std::string_view::npos;
         at = questionText.find(from, start)) {
        key.append(questionText.substr(start, at - start)).append(to);
        start = at + from.size();
    }
    // Appends what follows the last match; a key without "question" passes through whole, so "q7"
    // with "no" gives strings/q7/no.
    key.append(questionText.substr(start));
    return "strings/" + key + "/" + std::string(label);
}

} // namespace marivel

/*
 * Turns the current position in a JSON document into readable text and keeps the first error of a
 * read or write. The path is formatted only when an error is stored, so normal work just pushes
 * and pops segments.
 */
#include "engine/json/Context.h"

#include <algorithm>

namespace engine::json {

namespace {

// An empty name counts as not plain, so it appears as [""] and not as a bare dot.
bool IsPlainName(std::string_view name) {
    if (name.empty()) {
        return false;
    }
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '$';
    });
}

} // namespace

std::string JsonPath::ToString() const {
    std::string text = "$";
    for (const Segment& segment : segments_) {
        if (!segment.isMember) {
            text += '[' + std::to_string(segment.index) + ']';
        } else if (IsPlainName(segment.name)) {
            text += '.';
            text += segment.name;
        } else {
            // Names with dots, blanks or quotes are shown bracketed so the path stays unambiguous.
            text += "[\"";
            for (char c : segment.name) {
                if (c == '"' || c == '\\') {
                    text += '\\';
                }
                text += c;
            }
            text += "\"]";
        }
    }
    return text;
}

bool ReadContext::Fail(std::string_view message) {
    // Later failures are often consequences of the first, so they do not replace it.
    if (error.empty()) {
        error = path.ToString() + ": " + std::string(message);
    }
    return false;
}

// Without options nothing is skipped. The comparison is exact, including case.
bool WriteContext::Skips(std::string_view name) const {
    return options != nullptr && std::find(options->skipMembers.begin(), options->skipMembers.end(), name) !=
                                     options->skipMembers.end();
}

void WriteContext::Fail(std::string_view message) {
    if (error.empty()) {
        error = path.ToString() + ": " + std::string(message);
    }
}

} // namespace engine::json

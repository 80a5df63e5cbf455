/*
 * Picks the name to show for a user from whichever profile fields hold visible text, and caches it
 * in the record.
 */
#include "accounts/records/HalvernUserData.h"

#include <algorithm>
#include <cctype>

namespace marivel {

namespace {
bool Blank(const std::optional<std::string>& text) {
    // Empty text counts as blank too. The unsigned char parameter keeps isspace defined for bytes
    // above 127, as in UTF-8 names.
    return !text || std::all_of(text->begin(), text->end(), [](unsigned char c) { return std::isspace(c); });
}
} // namespace

std::string HalvernUserData::GetDisplayName() {
    std::string result;
    if (!Blank(first_name) && !Blank(last_name)) {
        result = *first_name + " " + *last_name;
    } else if (!Blank(first_name)) {
        result = *first_name;
    } else if (!Blank(username)) {
        result = *username;
    } else if (!Blank(email)) {
        result = *email;
    }
    display_name = result;
    return result;
}

} // namespace marivel

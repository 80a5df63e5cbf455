/*
 * Derives a badge's picture name and a one-line log text from a challenge definition.
 */
#include "map/progression/Challenge.h"

namespace marivel {

std::string Challenge::badgeSpriteName() const {
    // Only the last dot cuts, so "badge.v2.png" becomes "badge.v2".
    auto dot = badge_image.rfind('.');
    return dot == std::string::npos ? badge_image : badge_image.substr(0, dot);
}

std::string Challenge::ToString() const {
    std::string stories;
    for (std::size_t i = 0; i < requiredStories.size(); ++i) {
        stories += (i ? ", " : "") + requiredStories[i];
    }
    return "ID: " + id + ", " + "Unlock Level: " + std::to_string(unlock_Level) + ", " +
           "Required Stories: [" + stories + "]";
}

} // namespace marivel

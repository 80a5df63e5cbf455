#pragma once

#include "engine/json/Json.h"

#include <string>

namespace marivel {

// One story a kid has read: "story" followed by its number ("story_gospel" for story 41).
struct StoryProgress {
    std::string id;
    int read_count = 0;
    bool is_downloaded = false;
    int collectibles_count = 0; // kept in memory only

    // "ID: {0}, Read Count: {1}, Is Downloaded: {2}, Collectibles Count: {3}"
    std::string ToString() const;

    static void Describe(engine::json::Fields<StoryProgress>& f) {
        f.Field("id", &StoryProgress::id);
        f.Field("read_count", &StoryProgress::read_count);
        f.Field("is_downloaded", &StoryProgress::is_downloaded);
    }
};

} // namespace marivel

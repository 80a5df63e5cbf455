#pragma once

#include "accounts/progress/StoryProgress.h"
#include "engine/json/Json.h"

#include <string>

namespace marivel {

// The server's form of a story record, with the gems found in it per set.
struct StoryServerData {
    std::string id;
    int read_count = 0;
    bool is_downloaded = true;
    engine::json::OrderedMap<std::string, int> cp_items_collected;

    StoryServerData() = default;
    explicit StoryServerData(const StoryProgress& story)
        : id(story.id), read_count(story.read_count), is_downloaded(story.is_downloaded) {}

    std::string ToString() const;

    static void Describe(engine::json::Fields<StoryServerData>& f) {
        f.Field("id", &StoryServerData::id);
        f.Field("read_count", &StoryServerData::read_count);
        f.Field("is_downloaded", &StoryServerData::is_downloaded);
        f.Field("cp_items_collected", &StoryServerData::cp_items_collected);
    }
};

} // namespace marivel

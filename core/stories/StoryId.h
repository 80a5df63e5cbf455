#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace marivel {

// A story's number (1 to 41) with every name the app files it under. Story 41, the gospel
// story, has names of its own in the progress records, the string tables, the narration
// catalog and the icon sheets.
class StoryId {
public:
    static constexpr int First = 1;
    static constexpr int Last = 41;
    static constexpr int Gospel = 41;

    // The caller vouches for the number; FromNumber checks it.
    constexpr explicit StoryId(int number) : number_(number) {}
    static std::optional<StoryId> FromNumber(int number);
    // "story12" or "story_gospel" (any of the key forms below); nullopt for anything else.
    static std::optional<StoryId> Parse(std::string_view key);

    constexpr int Number() const { return number_; }
    bool IsGospel() const { return number_ == Gospel; }

    // "story12": the key path segment, the server's and the deep link's story name.
    std::string Key() const;
    // "story12", "story_gospel" for 41: the progress records' and the story tables' id.
    std::string ProgressKey() const;
    // "story12", "gospel_story" for 41: the part of the narration catalog keys.
    std::string NarrationKey() const;
    // "story12_data": the story's data file in the content catalog.
    std::string DataKey() const;
    // "Story 12": the catalog key of the map's per-story icon asset.
    std::string IconAssetKey() const;
    // "StoryIcons-1[11]" ("StoryIcons-{(n-1)/9}[{n-1}]"), "StoryIcons-4[_story_gospel]" for 41.
    std::string IconSpriteName() const;

    // `text` with the first "story41" replaced by `replacement` (story 41's own name in that
    // catalog or table); other texts are returned as they are.
    static std::string WithGospelName(std::string text, std::string_view replacement);

    friend constexpr bool operator==(StoryId a, StoryId b) { return a.number_ == b.number_; }

private:
    int number_;
};

} // namespace marivel

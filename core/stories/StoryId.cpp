/*
 * Builds the names a story number goes by and parses keys back into numbers. Parse sends numeric
 * keys through FromNumber for the range check, while the naming methods trust the number they
 * hold.
 */
#include "core/stories/StoryId.h"

#include <charconv>

namespace marivel {

std::optional<StoryId> StoryId::FromNumber(int number) {
    if (number < First || number > Last) {
        return std::nullopt;
    }
    return StoryId(number);
}

std::optional<StoryId> StoryId::Parse(std::string_view key) {
    // These two spellings have no digits to parse, so they are matched first. "story41" takes the
    // numeric path and gives an equal id.
    if (key == "story_gospel" || key == "gospel_story") {
        return StoryId(Gospel);
    }
    constexpr std::string_view prefix = "story";
    if (key.substr(0, prefix.size()) != prefix || key.size() == prefix.size()) {
        return std::nullopt;
    }
    std::string_view digits = key.substr(prefix.size());
    int number = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // from_chars stops at the first character that isn't a digit, so the end test rejects
    // "story12x". The zero test rejects "story07", leaving one numeric spelling per story, and an
    // overflowing number sets the error.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.front() == '0') {
        return std::nullopt;
    }
    return FromNumber(number);
}

std::string StoryId::Key() const {
    return "story" + std::to_string(number_);
}

std::string StoryId::ProgressKey() const {
    return IsGospel() ? std::string("story_gospel") : Key();
}

std::string StoryId::NarrationKey() const {
    return IsGospel() ? std::string("gospel_story") : Key();
}

std::string StoryId::DataKey() const {
    return Key() + "_data";
}

std::string StoryId::IconAssetKey() const {
    return "Story " + std::to_string(number_);
}

std::string StoryId::IconSpriteName() const {
    if (IsGospel()) {
        return "StoryIcons-4[_story_gospel]";
    }
    // Sheets hold nine icons but the index doesn't restart: story 9 gives "StoryIcons-0[8]", story
    // 10 "StoryIcons-1[9]".
    return "StoryIcons-" + std::to_string((number_ - 1) / 9) + "[" + std::to_string(number_ - 1) + "]";
}

std::string StoryId::WithGospelName(std::string text, std::string_view replacement) {
    const std::string gospel = StoryId(Gospel).Key();
    if (auto at = text.find(gospel); at != std::string::npos) {
        text.replace(at, gospel.size(), replacement);
    }
    return text;
}

} // namespace marivel

/*
 * Gathers the text keys named by the achievement, challenge and collection documents and looks
 * each one up in the English tables. The documents come from the resources folder, the tables from
 * the built-in content folder beside it. Keys are collected first and checked afterwards, so one
 * run reports every key that lacks a text instead of stopping at the first.
 */
#include "engine/json/Json.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::json::Json;

// A document that does not parse records a failure naming its path, yet the test goes on with a
// default Json, so callers check the shape of what they need.
Json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto json = engine::json::Parse(text.str());
    EXPECT_TRUE(json.has_value()) << path;
    return json ? *json : Json();
}

// Every text key the shipped progression documents name has an English text,
// in the app table or, for the per-story awards, in the story list.
TEST(ProgressionTexts, EveryKeyOfTheDocumentsHasAnEnglishText) {
    const std::filesystem::path resources = MARIVEL_DEFAULT_RESOURCES_DIR;
    const auto content = resources.parent_path() / "content" / "builtin";
    Json app = ReadJson(content / "app_en" / "localizedStrings_app_en.json")["app"];
    Json stories;
    // The story list is searched for by file name at whatever depth it lies. If several files
    // match, the last one visited wins.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
        if (entry.path().filename() == "localizedStrings_stories_en.json") {
            stories = ReadJson(entry.path());
        }
    }
    ASSERT_TRUE(app.is_object());

    std::vector<std::string> keys;
    Json achievements = ReadJson(resources / "progression" / "achievements.json");
    for (const auto& a : achievements["achievements"]) {
        keys.push_back(a["achievement_name"]);
        for (const auto& level : a["levels"]) {
            keys.push_back(level["description"]);
        }
    }
    Json challenges = ReadJson(resources / "progression" / "challenges.json");
    for (const auto& c : challenges["challenges"]) {
        keys.push_back(c["text"]);
    }
    Json collections = ReadJson(resources / "progression" / "collections.json");
    for (const auto& s : collections["collections"]) {
        // A collection with 4 items adds 3 + 4 * 2 = 11 keys.
        for (const char* field : {"set_name", "set_description", "set_passage"}) {
            keys.push_back(s[field]);
        }
        for (const auto& item : s["items"]) {
            keys.push_back(item["item_name"]);
            keys.push_back(item["item_description"]);
        }
    }
    // Without a lower bound, empty documents would leave the loop below nothing to check and the
    // test would pass.
    ASSERT_GT(keys.size(), 50u);
    for (const auto& key : keys) {
        bool inApp = app.contains(key);
        // The story keys may stand at the top level of the list or under its "stories" object, so
        // both places are tried.
        bool inStories =
            stories.is_object() &&
            (stories.contains(key) || (stories.contains("stories") && stories["stories"].contains(key)));
        EXPECT_TRUE(inApp || inStories) << key << " has no English text";
    }
}

} // namespace

/*
 * Checks the sample stories' content on disk against the rules the game applies, without opening a
 * scene. For each story it reads the data file, passes it through the validity check and the typed
 * conversion, then follows every page and question to its art, its texts and its narration file in
 * two languages. The files are read straight from the source tree, so a renamed or missing one
 * fails here by name. A separate test loads the story scene's built-in templates.
 */
#include "core/StoryData.h"
#include "engine/json/Json.h"
#include "engine/templates/ResourceStore.h"
#include "story/StoryDataCheck.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace marivel;

namespace {

// The source root, taken as two levels above the fixtures folder that the build passes in.
const std::filesystem::path kSource = std::filesystem::path(MARIVEL_TEST_FIXTURES_DIR) / ".." / "..";

// A file that cannot be opened reads as empty text. A failed parse is reported here with the path
// and returns a default value, so the caller's own checks still run.
engine::json::Json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto parsed = engine::json::Parse(text.str(), &error);
    EXPECT_TRUE(parsed) << path << ": " << error;
    return parsed ? *parsed : engine::json::Json();
}

// Story 41 keeps its narration under a name of its own; the others follow their number, so 7 gives
// "story7".
std::string NarrationId(int story) {
    return story == 41 ? "gospel_story" : "story" + std::to_string(story);
}

// The value at a "/"-separated path below a table's root, with the "sounds/..." member of the
// audio object as one name; null when missing.
const engine::json::Json* At(const engine::json::Json& table, const std::string& path) {
    const engine::json::Json* at = &table;
    std::string rest = path;
    while (!rest.empty()) {
        std::string piece;
        // File paths contain slashes but are single member names, so from "sounds/" on the rest is
        // taken whole. "audio/sounds/a.mp3" has two steps, "audio" and "sounds/a.mp3", while
        // "strings/q9_answer2/true" has three.
        if (rest.rfind("sounds/", 0) == 0) {
            piece = rest;
            rest.clear();
        } else {
            auto slash = rest.find('/');
            piece = rest.substr(0, slash);
            rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
        }
        // Checked before indexing, so a path that runs on below a plain string gives null as well.
        if (!at->is_object() || !at->contains(piece)) {
            return nullptr;
        }
        at = &(*at)[piece];
    }
    return at;
}

// The catalog key of a file path: its name without folders and last extension.
std::string KeyOf(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

class SampleStories : public testing::TestWithParam<int> {};

// Every story's data file plays, each shown page has its art, and its texts (and, for the two
// complete stories, every narration) resolve in English and Arabic.
TEST_P(SampleStories, EveryPageAndKeyResolvesInBothLanguages) {
    const int story = GetParam();
    const std::string n = std::to_string(story);
    auto data = ReadJson(kSource / "content/remote" / ("story" + n + "_data") / ("story" + n + "_data.json"));
    // An assertion and not an expectation, because the code below indexes into the pages without
    // further checks.
    ASSERT_EQ(StoryDataProblem(data), "");
    auto typed = engine::json::FromJson<StoryData>(data);
    ASSERT_TRUE(typed.Ok()) << typed.error;
    const auto& pages = data["pages"];
    const bool complete = story == 1 || story == 41;
    // The first and last entries are not shown pages. A complete story therefore needs at least
    // seven entries and the others five.
    EXPECT_GE(pages.size() - 2, complete ? 5u : 3u);
    // The last entry names the question asked at the end of the story, which must be among the
    // story's questions.
    const std::string finalQuestion = pages.back()["end_scene_trivia"].get<std::string>();
    ASSERT_TRUE(typed.value->questions.count(finalQuestion)) << finalQuestion;

    const auto art = kSource / "content/remote" / ("artdlcstory" + n);
    // Skips the first and last entries: with seven entries it visits pages 1 to 5.
    for (std::size_t page = 1; page + 1 < pages.size(); ++page) {
        const std::string p = std::to_string(page);
        EXPECT_TRUE(std::filesystem::exists(art / ("Story" + n + "_page" + p + "_content.json"))) << page;
        EXPECT_TRUE(std::filesystem::exists(art / ("Story" + n + "_page" + p + "_art.png"))) << page;
    }
    for (const char* lang : {"en", "ar"}) {
        SCOPED_TRACE(lang);
        auto table = ReadJson(kSource / "content/builtin" / ("story" + n + "_strings") /
                              ("localizedStrings_story" + n + "_" + lang + ".json"));
        std::vector<std::pair<std::string, std::string>> spoken; // text key, audio key
        for (std::size_t page = 1; page + 1 < pages.size(); ++page) {
            spoken.emplace_back(pages[page]["narration"]["text"].get<std::string>(),
                                pages[page]["narration"]["audio"].get<std::string>());
        }
        for (const auto& [id, question] : typed.value->questions) {
            spoken.emplace_back(question.text, question.audio);
            if (question.type != "multiple_choice") {
                const bool yesNo = question.type == "yes_no";
                for (const char* label : {yesNo ? "yes" : "true", yesNo ? "no" : "false"}) {
                    const auto* text = At(table, AnswerLabelPath(question.text, label));
                    EXPECT_TRUE(text && text->is_string()) << AnswerLabelPath(question.text, label);
                }
            } else {
                // A question without options counts as having none and fails, since three are
                // required.
                EXPECT_EQ(question.options.value_or(std::vector<std::string>{}).size(), 3u);
            }
        }
        for (const auto& [textKey, audioKey] : spoken) {
            const auto* text = At(table, "strings/" + textKey);
            EXPECT_TRUE(text && text->is_string() && !text->get<std::string>().empty()) << textKey;
            const auto* file = At(table, "audio/" + audioKey);
            // Stops the test on a missing entry, because the file name is read through this
            // pointer just below.
            ASSERT_TRUE(file && file->is_string()) << audioKey;
            // The table's folders and extension are dropped: a narration is looked up by its bare
            // name, as an .ogg file in the folder for its story and language.
            const auto narration = kSource / "content/remote" /
                                   ("narration_" + NarrationId(story) + "_" + lang) /
                                   (KeyOf(file->get<std::string>()) + ".ogg");
            // Works both ways: a complete story must have the file and any other must not. Adding
            // narration to a further story therefore means extending the condition for complete as
            // well.
            EXPECT_EQ(std::filesystem::exists(narration), complete) << narration;
        }
    }
}

// The upper end is excluded, so this runs stories 1 to 41.
INSTANTIATE_TEST_SUITE_P(Content, SampleStories, testing::Range(1, 42));

} // namespace

namespace {

// The story scene's built-in templates are complete: every type, field and path checks.
TEST(StoryTemplates, EveryBuiltInStoryTemplateLoads) {
    for (const char* name : {"StoryScene", "StoryTextPanel", "StoryTextPanelRTL"}) {
        // An expectation, so one broken template does not keep the others from being tried.
        EXPECT_TRUE(engine::ResourceStore::Shared().LoadTemplate(name)) << name;
    }
}

} // namespace

/*
 * Serves a small story with questions and gives tests the means to open, close and inspect
 * question windows. A test first edits the JSON members if it needs to, then calls ServeQuestions,
 * which turns them into assets, fills the sound table and starts analytics. Open then goes through
 * the real window factory, and QuestionCompletions reads back from the event store what the
 * windows reported. The modal flag, the question manager and the analytics facade are shared by
 * the whole process, so TearDown resets them and SetUp clears the first two again.
 */
#pragma once

#include "analytics/EventStore.h"
#include "analytics/Facade.h"
#include "core/WindowManager.h"
#include "core/registry/NotBuilt.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Picture.h"
#include "engine/render/PngCodec.h"
#include "story/StoryLinks.h"
#include "story/questions/QuestionManager.h"
#include "story/questions/QuestionWindow.h"
#include "tests/core/FakeUserServices.h"
#include "tests/story/StoryFixture.h"

#include <v2.CompletionEvent.pb.h>

#include <string>
#include <vector>

namespace story_testing {

// Story 9 with one question of each kind ("q_mc" answered by choice 3 of three pictures, "q_tf"
// by true, "q_yn" by no) and their narration, the three question windows and the choice item
// from the built-in templates, the two answer sounds in the sound table, and the analytics
// facade on a store in the test's data folder.
class QuestionFixture : public StoryFixture {
protected:
    // The base goes first here and last in TearDown, so the question state is set up and cleared
    // while the story fixture is still in place.
    void SetUp() override {
        StoryFixture::SetUp();
        marivel::InstallStoryLinks();
        marivel::QuestionManager::ResetForTests();
        // The flag is static, so a window left open by an earlier test would otherwise still count
        // here.
        marivel::WindowManager::modalDialogOpen = false;
        settings = testing_support::FakeUserSettings::Install();
    }
    void TearDown() override {
        marivel::WindowManager::modalDialogOpen = false;
        marivel::QuestionManager::ResetForTests();
        marivel::analytics::Facade::ResetForTests();
        StoryFixture::TearDown();
    }

    // The story's data file with its questions; tests may change a question's JSON first.
    std::string multipleChoice = R"({"id": "q_mc", "text": "q9_question1", "audio": "sounds/q_mc.mp3",
        "type": "multiple_choice", "answer": "3", "options": ["pic_a", "pic_b", "pic_c"]})";
    std::string trueFalse = R"({"id": "q_tf", "text": "q9_question2", "audio": "sounds/q_tf.mp3",
        "type": "true_false", "answer": "true", "options": null})";
    // The stored answer is "false" even though the labels read yes and no, so the negative button
    // is the right one.
    std::string yesNo = R"({"id": "q_yn", "text": "q9_question3", "audio": "sounds/q_yn.mp3",
        "type": "yes_no", "answer": "false", "options": null})";
    // Goes straight after the last question inside the object, so a value must begin with a comma,
    // as in `, "q_odd": {...}`. Left empty, the JSON stays valid.
    std::string extraQuestions;

    // The question strings are spliced in as text at this point, so changing them after the call
    // has no effect on the served story.
    void ServeQuestions() {
        AddStory9();
        assets["story9_data"] = {engine::AssetType::Text,
                                 R"({"title": "Nine", "activity_type": "coloring_page", "pages": [{}, {}, {}],
            "questions": {"q_mc": )" +
                                     multipleChoice + R"(, "q_tf": )" + trueFalse + R"(, "q_yn": )" + yesNo +
                                     extraQuestions + "}}"};
        // The audio object leads from the path a question names to the file for this language.
        // That file's name without folders and extension is the asset key: "sounds/en/q_mc_en.mp3"
        // is served below as "q_mc_en".
        assets["localizedStrings_story9_en"] = {engine::AssetType::Text, R"({"strings": {
            "q9_question1": "Which one?", "q9_question2": "True?", "q9_question3": "Yes?",
            "q9_answer2": {"true": "True", "false": "False"}, "q9_answer3": {"yes": "Yes", "no": "No"}},
            "audio": {"sounds/q_mc.mp3": "sounds/en/q_mc_en.mp3", "sounds/q_tf.mp3": "sounds/en/q_tf_en.mp3",
                      "sounds/q_yn.mp3": "sounds/en/q_yn_en.mp3"}})"};
        for (const char* clip : {"q_mc_en", "q_tf_en", "q_yn_en"}) {
            // One second long. The narration tests rely on this length when they run enough frames
            // to pass the clip's end.
            assets[clip] = {engine::AssetType::AudioClip, Wav(1.0)};
        }
        auto bytes = engine::PngCodec::Encode(engine::Picture(8, 8, engine::Rgba8::White()));
        const std::string png(bytes.begin(), bytes.end());
        for (const char* picture : {"pic_a", "pic_b", "pic_c"}) {
            assets[picture] = {engine::AssetType::Sprite, png};
        }
        Serve();
        marivel::GameManager::currentStoryInt = kStory;
        marivel::SoundController::ClipTable sounds;
        // Filed under the manager's own name constants, so an answer finds them by the same names
        // it uses in play.
        sounds.Add(marivel::QuestionManager::CorrectSoundName,
                   engine::AudioClip::Decode("right", audio_test::SineWav(0.3)));
        sounds.Add(marivel::QuestionManager::WrongSoundName,
                   engine::AudioClip::Decode("wrong", audio_test::SineWav(0.3)));
        marivel::SoundController::AddToSoundCache(sounds);
        StartAnalytics();
    }

    // Adds to the base list, so the story prefabs stay available. Each name gets a single variant
    // for any layout, whose template has the same name as the prefab.
    std::vector<std::pair<std::string, std::vector<marivel::PrefabVariantEntry>>> PrefabNames() override {
        auto names = StoryFixture::PrefabNames();
        for (const char* name : {"QuestionMultipleChoiceWindow", "QuestionTrueFalseWindow",
                                 "QuestionYesNoWindow", "QuestionChoiceItem"}) {
            names.push_back({name, {{marivel::UILayoutType::Any, {name}}}});
        }
        return names;
    }

    // The three URLs point at the local machine, so no test event goes out to a real collector.
    // The options are handed over before the facade is created and initialised.
    void StartAnalytics() {
        marivel::analytics::AggregatorOptions options;
        options.settings.collectionUrl = "http://127.0.0.1:9";
        options.settings.installationUrl = "http://127.0.0.1:9";
        options.settings.geoUrl = "http://127.0.0.1:9";
        marivel::analytics::Facade::UseOptionsForTests(options);
        facade = engine::GameObject::Create("Analytics")->AddComponent<marivel::analytics::Facade>();
        facade->ExecuteLateInit(nullptr);
    }

    // The question completions stored so far (content types 38 and 40), oldest first.
    static std::vector<v2::CompletionEvent> QuestionCompletions() {
        marivel::analytics::EventStore store;
        std::vector<v2::CompletionEvent> out;
        // The limit applies to stored rows before the filter below, so events of other kinds use
        // it up too.
        for (const auto& row : store.SelectBatch(1000)) {
            auto message = row.DecodeDetails();
            // The cast gives null for a row of another message type and for one that did not
            // decode, so both are passed over.
            if (auto* completion = dynamic_cast<v2::CompletionEvent*>(message.get())) {
                if (completion->content_type() == 38 || completion->content_type() == 40) {
                    out.push_back(*completion);
                }
            }
        }
        return out;
    }

    // Opens a question through the window factory and runs frames until its window exists.
    template <class W = marivel::QuestionWindow> W* Open(const std::string& questionId) {
        // W defaults to the base class, which finds a window of whichever kind opened. With two
        // windows open, name the concrete type, or the search may return the earlier one. The
        // result can be null, so callers assert on it before use.
        marivel::WindowManager::CreateQuestionWindow(kStory, questionId);
        W* window = nullptr;
        RunUntil([&] { return (window = engine::GameObject::FindObjectOfType<W>()) != nullptr; });
        return window;
    }

    // Closes a window and lets its close animation end.
    void CloseAndSettle(marivel::QuestionWindow* window) {
        window->Close();
        // Has to outlast the close animation. The window is destroyed by then, so the caller's
        // pointer must not be used afterwards.
        RunFrames(45);
    }

    static std::string Joined(const testing_support::LogCapture& log) {
        std::string all;
        for (const auto& line : log.Lines()) {
            all += line.text + "\n";
        }
        return all;
    }
    static int CountContaining(const testing_support::LogCapture& log, const std::string& fragment) {
        int count = 0;
        for (const auto& line : log.Lines()) {
            // Counts log lines, so a line that holds the fragment twice still adds one.
            count += line.text.find(fragment) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    // The pop-up pass shows up here as a name in the recorded calls, so counting that name tells
    // how often it was asked for.
    static int ShowNotificationsCalls() {
        int calls = 0;
        for (const auto& call : marivel::NotBuilt::Calls()) {
            calls += call == "MetaProgression.ShowNotifications" ? 1 : 0;
        }
        return calls;
    }

    // Tests change it before opening a window, for instance to turn narration off.
    std::shared_ptr<testing_support::FakeUserSettings> settings;
    // Not owned: it belongs to the "Analytics" game object. Null until ServeQuestions has started
    // analytics.
    marivel::analytics::Facade* facade = nullptr;
};

} // namespace story_testing

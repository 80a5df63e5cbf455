// The question flow and its three windows, headless on the virtual clock: opening by kind, the
// answers' sounds, reports and records, the close with its single completion and pop-up pass,
// the audio button, and the bad inputs that open no window.
#include "core/localization/JSONLocalizer.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "story/questions/QuestionBubble.h"
#include "story/questions/QuestionChoiceItem.h"
#include "story/questions/QuestionMultipleChoiceWindow.h"
#include "story/questions/QuestionTwoButtonWindow.h"
#include "tests/story/QuestionFixture.h"

#include <gtest/gtest.h>

using namespace marivel;
using story_testing::QuestionFixture;

namespace {

class QuestionFlowTest : public QuestionFixture {
protected:
    // The raw pointers are good only while the window exists, so take them after Open and drop
    // them once it closes.
    static std::vector<QuestionChoiceItem*> Choices(QuestionMultipleChoiceWindow* window) {
        std::vector<QuestionChoiceItem*> items;
        for (auto& item : window->_questionChoiceItems) {
            items.push_back(item.Get());
        }
        return items;
    }
    // An image with the right sprite on an inactive object does not count as shown. The sprite is
    // compared by identity with the one the library returns.
    static bool Shows(engine::Image* image, const char* spriteName) {
        return image && image->gameObject()->activeSelf() &&
               image->sprite == engine::SpriteLibrary::Find(spriteName);
    }
};

// What one kind of question should open. The labels are in button order, positive then negative,
// and stay empty for multiple choice, which has no such buttons.
struct KindCase {
    const char* id;
    const char* windowType;
    const char* questionPath;
    std::vector<std::string> labels;
};

class QuestionKindsTest : public QuestionFlowTest, public testing::WithParamInterface<KindCase> {};

TEST_P(QuestionKindsTest, EachKindOpensItsWindowWithItsTextsAndNarration) {
    ServeQuestions();
    const KindCase& c = GetParam();
    QuestionWindow* window = Open(c.id);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->TypeName(), c.windowType);
    EXPECT_TRUE(WindowManager::modalDialogOpen);
    EXPECT_EQ(window->_titleLocalizer->entryPath, "app/question");
    EXPECT_EQ(window->_descriptionLocalizer->entryPath, c.questionPath);
    EXPECT_EQ(window->_descriptionLocalizer->localizationSource, LocalizationSource::CurrentStory);
    // The true/false and yes/no windows share this base, so one branch checks both. A multiple
    // choice window fails the cast and goes to the other branch.
    if (auto* two = dynamic_cast<QuestionTwoButtonWindow*>(window)) {
        EXPECT_EQ(std::vector<std::string>(
                      {two->_positiveLocalizer->entryPath, two->_negativeLocalizer->entryPath}),
                  c.labels);
        // The result text stays hidden until an answer is given.
        EXPECT_FALSE(two->_resultText->gameObject()->activeSelf());
    } else {
        auto* choices = dynamic_cast<QuestionMultipleChoiceWindow*>(window);
        ASSERT_NE(choices, nullptr);
        ASSERT_EQ(choices->_questionChoiceItems.size(), 3u);
        // Numbers start at 1 while the list starts at 0, so the third item shows "numbers/3". The
        // same number is what the question's "answer": "3" refers to.
        EXPECT_EQ(choices->_questionChoiceItems[2]->_numberText->entryPath, "numbers/3");
        EXPECT_NE(choices->_questionChoiceItems[0]->_choiceImage->sprite, nullptr);
    }
    // The narration starts as a press of the audio button would.
    EXPECT_TRUE(window->IsNarrationPlaying());
    // The two images take turns: stop shows while the narration plays, play shows while it is
    // silent.
    EXPECT_TRUE(window->_stopSoundImg->activeSelf());
    EXPECT_FALSE(window->_playSoundImg->activeSelf());
    ASSERT_NE(window->_narratinSource, nullptr);
    EXPECT_TRUE(window->_narratinSource->IsPlaying());
}

// The label paths follow from the text key, with "question" changed to "answer" and the label
// added: "q9_question2" gives "strings/q9_answer2/true".
INSTANTIATE_TEST_SUITE_P(
    Kinds, QuestionKindsTest,
    testing::Values(KindCase{"q_mc", "QuestionMultipleChoiceWindow", "strings/q9_question1", {}},
                    KindCase{"q_tf",
                             "QuestionTrueFalseWindow",
                             "strings/q9_question2",
                             {"strings/q9_answer2/true", "strings/q9_answer2/false"}},
                    KindCase{"q_yn",
                             "QuestionYesNoWindow",
                             "strings/q9_question3",
                             {"strings/q9_answer3/yes", "strings/q9_answer3/no"}}),
    [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.id); });

TEST_F(QuestionFlowTest, WrongThenRightGivesTwoSoundsAndTwoReportsAndKeepsTheWindowOpen) {
    ServeQuestions();
    auto* window = Open<QuestionMultipleChoiceWindow>("q_mc");
    ASSERT_NE(window, nullptr);
    auto items = Choices(window);
    // Taken after the window opens, so the narration already playing is part of the baseline. No
    // frames run between the two presses below, so the first answer sound is still counted at the
    // second check, giving one voice more and then two.
    const int voices = engine::AudioSystem::VoiceCount();

    // The first item stands for choice 1 and the right answer is 3. A wrong choice swaps its
    // number for the mark, leaves the others open to choose and is not recorded in the
    // progression.
    items[0]->_button->Press();
    EXPECT_EQ(window->result, UserQuestionResult::Incorrect);
    EXPECT_TRUE(Shows(items[0]->_dataImage.Get(), "story/mark_wrong"));
    EXPECT_FALSE(items[0]->_numberText->gameObject()->activeSelf());
    EXPECT_TRUE(items[1]->IsAvailable());
    EXPECT_TRUE(items[2]->IsAvailable());
    EXPECT_EQ(engine::AudioSystem::VoiceCount(), voices + 1);
    EXPECT_TRUE(progression->answered.empty());

    items[2]->_button->Press();
    EXPECT_EQ(window->result, UserQuestionResult::Correct);
    EXPECT_TRUE(Shows(items[2]->_dataImage.Get(), "story/mark_correct"));
    // After the right answer the item that was never chosen loses its content, while the wrongly
    // chosen one keeps its mark on view.
    EXPECT_FALSE(items[1]->IsAvailable());
    EXPECT_FALSE(items[1]->_dataContainer->activeSelf());
    EXPECT_TRUE(items[0]->_dataContainer->activeSelf());
    EXPECT_EQ(engine::AudioSystem::VoiceCount(), voices + 2);
    EXPECT_EQ(progression->answered, std::vector<std::string>{"q_mc"});

    // A chosen item does not answer again, and a right answer leaves the window open.
    items[2]->_button->Press();
    // Calls the handler directly as well, so the refusal is shown to lie in the item and not just
    // in its button.
    items[2]->OnClick();
    // Longer than the 45 frames a close is given elsewhere, so a window that had started to close
    // would be gone by now.
    RunFrames(60);
    EXPECT_EQ(engine::GameObject::FindObjectOfType<QuestionMultipleChoiceWindow>(), window);
    EXPECT_EQ(progression->answered.size(), 1u);

    // Two reports for four attempts: the repeated press and click added none.
    auto reports = QuestionCompletions();
    ASSERT_EQ(reports.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(reports[i].content_type(), 40);
        EXPECT_EQ(reports[i].completion_context(), 1);
        EXPECT_EQ(reports[i].element_id(), "dazid_story_reflection_answer_btn");
        // The bracketed words are expected literally. The real ids travel in the content id
        // fields: the choice in the primary, the question in the secondary and the story in the
        // tertiary.
        EXPECT_EQ(reports[i].screen_id(), "QuestionWindow[questionId].Story[storyId]");
        EXPECT_EQ(reports[i].secondary_content_id(), "q_mc");
        EXPECT_EQ(reports[i].tertiary_content_id(), "9");
    }
    EXPECT_EQ(reports[0].primary_content_id(), "1");
    EXPECT_FALSE(reports[0].success());
    EXPECT_EQ(reports[1].primary_content_id(), "3");
    EXPECT_TRUE(reports[1].success());
}

// Says which of the two buttons is pressed and whether that is the right answer to the question.
struct TwoButtonCase {
    const char* id;
    bool positive;
    bool right;
};

class TwoButtonAnswerTest : public QuestionFlowTest, public testing::WithParamInterface<TwoButtonCase> {};

TEST_P(TwoButtonAnswerTest, OneAnswerOnlyTheOtherButtonGoesAndTheResultTextSays) {
    ServeQuestions();
    const TwoButtonCase& c = GetParam();
    auto* window = Open<QuestionTwoButtonWindow>(c.id);
    ASSERT_NE(window, nullptr);
    // Both buttons are picked before the press, because the press disables one and hides the
    // other.
    engine::Button* pressed = (c.positive ? window->_positiveButton : window->_negativeButton).Get();
    engine::Button* other = (c.positive ? window->_negativeButton : window->_positiveButton).Get();
    pressed->Press();
    EXPECT_FALSE(pressed->interactable());
    EXPECT_FALSE(other->gameObject()->activeSelf());
    EXPECT_TRUE(window->_resultText->gameObject()->activeSelf());
    EXPECT_EQ(window->_resultText->entryPath, c.right ? "app/correct" : "app/incorrect");
    EXPECT_EQ(window->result, c.right ? UserQuestionResult::Correct : UserQuestionResult::Incorrect);
    // The other answer cannot be given any more.
    window->OnPositiveClicked();
    window->OnNegativeClicked();
    auto reports = QuestionCompletions();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].success(), c.right);
    // The report says "true" or "false" for yes/no questions as well, never the label on the
    // button.
    EXPECT_EQ(reports[0].primary_content_id(), c.positive ? "true" : "false");
    // Only a right answer is recorded: one entry when right, none when wrong.
    EXPECT_EQ(progression->answered.size(), c.right ? 1u : 0u);
}

// Each question is answered both ways. "q_yn" stores "false", so its negative button is right, and
// "q_tf" stores "true", so its positive one is.
INSTANTIATE_TEST_SUITE_P(
    Answers, TwoButtonAnswerTest,
    testing::Values(TwoButtonCase{"q_yn", false, true}, TwoButtonCase{"q_yn", true, false},
                    TwoButtonCase{"q_tf", true, true}, TwoButtonCase{"q_tf", false, false}),
    [](const testing::TestParamInfo<TwoButtonCase>& info) {
        return std::string(info.param.id) + (info.param.positive ? "_positive" : "_negative");
    });

TEST_F(QuestionFlowTest, OneCloseGivesOneCompletionThenOnePopUpPassAndASecondCloseAddsNothing) {
    ServeQuestions();
    auto* window = Open<QuestionYesNoWindow>("q_yn");
    ASSERT_NE(window, nullptr);
    int closes = 0;
    window->EventClose.Subscribe([&] { ++closes; });
    // Turns false once the window is destroyed, which the raw pointer cannot show.
    engine::Ref<QuestionWindow> alive(window);

    // Both calls come in the same frame, before the animation has moved, so the second meets a
    // window that is already closing.
    window->Close();
    window->Close();
    EXPECT_TRUE(window->_isFinished);
    // Closing has begun: the answer and audio buttons no longer react.
    window->_negativeButton->Press();
    window->OnNegativeClicked();
    window->OnPlaySoundButton();
    EXPECT_EQ(window->result, UserQuestionResult::Unanswered);
    // The flag, like the pop-up pass, waits for the close animation: nothing has changed yet
    // although closing has begun.
    EXPECT_TRUE(WindowManager::modalDialogOpen);
    EXPECT_EQ(ShowNotificationsCalls(), 0);

    RunFrames(45);
    EXPECT_FALSE(alive);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(WindowManager::modalDialogOpen);
    EXPECT_EQ(ShowNotificationsCalls(), 1);
    // One completion from two Close calls. The question was left unanswered, so it reports no
    // success.
    auto reports = QuestionCompletions();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].content_type(), 38);
    EXPECT_EQ(reports[0].completion_context(), 13);
    EXPECT_EQ(reports[0].screen_id(), "Story[storyId].Question[questionId]");
    EXPECT_EQ(reports[0].element_id(), "Story[storyId].Question[questionId]");
    EXPECT_FALSE(reports[0].success());
    // The ids sit differently from those in an answer's report: here the story is the primary id
    // and the question the secondary.
    EXPECT_EQ(reports[0].primary_content_id(), "9");
    EXPECT_EQ(reports[0].secondary_content_id(), "q_yn");
}

TEST_F(QuestionFlowTest, ClosingAfterARightAnswerReportsSuccessAndReleasesTheQuestionsPictures) {
    ServeQuestions();
    auto* window = Open<QuestionMultipleChoiceWindow>("q_mc");
    ASSERT_NE(window, nullptr);
    // Shows that the picture was loaded while the window was open. Without this, its absence after
    // the close would prove nothing.
    EXPECT_TRUE(AssetManager::SpritesByName().Exists("pic_a"));
    Choices(window)[2]->_button->Press();
    CloseAndSettle(window);
    auto reports = QuestionCompletions();
    // Oldest first, so the answer's report is at index 0 and the close's at index 1. The success
    // in the second carries over from the answer.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].content_type(), 38);
    EXPECT_TRUE(reports[1].success());
    EXPECT_FALSE(AssetManager::SpritesByName().Exists("pic_a"));
    EXPECT_FALSE(WindowManager::modalDialogOpen);
}

TEST_F(QuestionFlowTest, AWindowThatGoesWithItsSceneReleasesItsQuestionAndTheFlag) {
    ServeQuestions();
    auto* window = Open<QuestionMultipleChoiceWindow>("q_mc");
    ASSERT_NE(window, nullptr);
    // No Close and no frames: the clean-up has to happen in the destruction itself. The flag and
    // the pictures are released, but the pop-up pass, which belongs to a proper close, does not
    // run.
    engine::DestroyImmediate(window->gameObject());
    EXPECT_FALSE(WindowManager::modalDialogOpen);
    EXPECT_FALSE(AssetManager::SpritesByName().Exists("pic_a"));
    EXPECT_EQ(ShowNotificationsCalls(), 0);
}

// The flag is a plain bool and not a count of open windows, so closing one clears it while the
// other is still there. Code that reads the flag cannot take false to mean that no question window
// exists.
TEST_F(QuestionFlowTest, TheFirstWindowToCloseClearsTheSharedModalFlag) {
    ServeQuestions();
    // Both windows are opened by concrete type, since a search by the base type could return the
    // first one twice.
    auto* first = Open<QuestionTrueFalseWindow>("q_tf");
    auto* second = Open<QuestionYesNoWindow>("q_yn");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    CloseAndSettle(first);
    EXPECT_FALSE(WindowManager::modalDialogOpen);
    EXPECT_NE(engine::GameObject::FindObjectOfType<QuestionYesNoWindow>(), nullptr);
}

// One input that must open nothing, with a fragment of the log line that explains why.
struct BadQuestion {
    const char* name;
    const char* questionId;
    std::string extra; // more questions in the data file
    bool breakDataFile;
    const char* logged;
};

class BadQuestionTest : public QuestionFlowTest, public testing::WithParamInterface<BadQuestion> {};

TEST_P(BadQuestionTest, OpensNoWindowLeavesTheFlagClearAndHoldsNoLoads) {
    const BadQuestion& c = GetParam();
    // Must be set before ServeQuestions, which copies it into the data file.
    extraQuestions = c.extra;
    ServeQuestions();
    if (c.breakDataFile) {
        AssetManager::ClearCaches();
        // Comes after ServeQuestions, which sets the current story to the served one. The same
        // number is passed to the factory below.
        marivel::GameManager::currentStoryInt = 12; // a story without a data file
    }
    testing_support::LogCapture log;
    WindowManager::CreateQuestionWindow(c.breakDataFile ? 12 : kStory, c.questionId);
    // Open would wait for a window that is not meant to come, so a fixed number of frames is run
    // instead.
    RunFrames(30);
    EXPECT_EQ(engine::GameObject::FindObjectOfType<QuestionWindow>(), nullptr);
    EXPECT_FALSE(WindowManager::modalDialogOpen);
    EXPECT_TRUE(log.Contains(c.logged)) << Joined(log);
    // An opening that fails must not hold on to anything it loaded. The unknown type names
    // pictures and a narration that do exist, so a load kept by mistake would show in these
    // counts.
    EXPECT_EQ(AssetManager::SpritesByName().Count(), 0u);
    EXPECT_EQ(AssetManager::AudioClipByName().Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, BadQuestionTest,
    testing::Values(BadQuestion{"MissingId", "q_none", "", false, "q_none not found"},
                    BadQuestion{
                        "UnknownType", "q_odd",
                        R"(, "q_odd": {"id": "q_odd", "text": "q9_question1", "audio": "sounds/q_mc.mp3",
                                  "type": "drawing", "answer": "1", "options": ["pic_a", "pic_b"]})",
                        false, "has no window"},
                    BadQuestion{"DataFileMissing", "q_mc", "", true, "did not load"}),
    [](const testing::TestParamInfo<BadQuestion>& info) { return std::string(info.param.name); });

// The right answer is the very choice whose picture is missing, so the test shows that such an
// item can still be chosen and judged. The number of items follows the options, here two instead
// of the usual three.
TEST_F(QuestionFlowTest, AnOptionPictureTheCatalogLacksShowsNoneAndStillAnswers) {
    multipleChoice = R"({"id": "q_mc", "text": "q9_question1", "audio": "sounds/q_mc.mp3",
        "type": "multiple_choice", "answer": "2", "options": ["pic_a", "pic_gone"]})";
    ServeQuestions();
    auto* window = Open<QuestionMultipleChoiceWindow>("q_mc");
    ASSERT_NE(window, nullptr);
    auto items = Choices(window);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1]->_choiceImage->sprite, nullptr);
    items[1]->_button->Press();
    EXPECT_EQ(window->result, UserQuestionResult::Correct);
}

TEST_F(QuestionFlowTest, WithNarrationOffTheAudioButtonIsBackToPlayWithinAFrame) {
    // Set before the window opens, because the narration starts with the window.
    settings->narration = false;
    ServeQuestions();
    auto* window = Open("q_tf");
    ASSERT_NE(window, nullptr);
    RunFrames(1);
    EXPECT_FALSE(window->IsNarrationPlaying());
    EXPECT_TRUE(window->_playSoundImg->activeSelf());
    EXPECT_FALSE(window->_stopSoundImg->activeSelf());
}

TEST_F(QuestionFlowTest, StopThenPlayStartsTheNarrationFromTheBeginningAndItsEndShowsPlay) {
    ServeQuestions();
    auto* window = Open("q_tf");
    ASSERT_NE(window, nullptr);
    // Enough frames to bring the clip past 0.2 seconds, yet short of its one-second end, so the
    // stop below meets a clip that is really playing.
    RunFrames(20);
    engine::AudioSource* source = window->_narratinSource;
    ASSERT_NE(source, nullptr);
    EXPECT_GT(source->Time(), 0.2);
    window->_playSoundButton->Press();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(window->_playSoundImg->activeSelf());
    window->_playSoundButton->Press();
    EXPECT_TRUE(source->IsPlaying());
    // Near zero and not beyond 0.2, so the second press starts the clip again instead of resuming
    // it.
    EXPECT_LT(source->Time(), 0.05);
    EXPECT_TRUE(window->_stopSoundImg->activeSelf());
    // The one-second clip ends: the button shows play again.
    RunFrames(75);
    EXPECT_FALSE(window->IsNarrationPlaying());
    EXPECT_TRUE(window->_playSoundImg->activeSelf());
}

TEST_F(QuestionFlowTest, ANarrationTheStoryTableLacksIsOneWarningAndTheButtonKeepsWorking) {
    // The path is absent from the audio object of the story's string table, so the question has no
    // narration file to load.
    yesNo = R"({"id": "q_yn", "text": "q9_question3", "audio": "sounds/unknown.mp3",
        "type": "yes_no", "answer": "false", "options": null})";
    ServeQuestions();
    testing_support::LogCapture log;
    auto* window = Open("q_yn");
    ASSERT_NE(window, nullptr);
    RunFrames(1);
    EXPECT_FALSE(window->IsNarrationPlaying());
    window->_playSoundButton->Press();
    RunFrames(1);
    EXPECT_FALSE(window->IsNarrationPlaying());
    // Opening the window and pressing the button both ask for the narration, yet the warning is
    // logged once.
    EXPECT_EQ(CountContaining(log, "names no narration for \"audio/sounds/unknown.mp3\""), 1) << Joined(log);
}

TEST_F(QuestionFlowTest, AMissingAnswerSoundIsLoggedAndTheAnswerStillCounts) {
    ServeQuestions();
    // Comes after ServeQuestions, which would otherwise put the two answer sounds back in the
    // table.
    SoundController::ResetForTests();
    auto* window = Open<QuestionTrueFalseWindow>("q_tf");
    ASSERT_NE(window, nullptr);
    testing_support::LogCapture log;
    window->_positiveButton->Press();
    EXPECT_TRUE(log.Contains("The answer sound \"QuestionAnswerCorrect\" cannot play")) << Joined(log);
    // The sound's failure does not stop the answer: it is recorded and reported as usual.
    EXPECT_EQ(progression->answered, std::vector<std::string>{"q_tf"});
    EXPECT_EQ(QuestionCompletions().size(), 1u);
}

TEST_F(QuestionFlowTest, ABubbleOpensItsQuestionForTheCurrentStoryAndGoes) {
    ServeQuestions();
    auto* object = engine::GameObject::Create("Bubble");
    auto* bubble = object->AddComponent<QuestionBubble>();
    // The bubble is given just the question's id. The story comes from the current story, which
    // ServeQuestions has set.
    bubble->questionString = "q_tf";
    RunFrames(60);
    // The bubble grows while it waits: by now its scale is past 1.05.
    EXPECT_GT(object->transform().localScale().x, 1.05f);
    engine::Ref<engine::GameObject> alive(object);
    bubble->OnClick();
    // A few frames are enough both for the bubble to be destroyed and for the window to appear.
    RunFrames(10);
    EXPECT_FALSE(alive);
    EXPECT_NE(engine::GameObject::FindObjectOfType<QuestionTrueFalseWindow>(), nullptr);
}

} // namespace

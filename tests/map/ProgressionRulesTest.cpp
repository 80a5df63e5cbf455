/*
 * Checks the rules that turn a kid's actions into progress: stories read, trivia answered,
 * challenges completed and gems drawn. Each test acts through the model or the storyEnded event,
 * then reads the result from the kid's progress record, the queue of awards, the challenge
 * notification on the manager and the saved kid list file. The fixture's count of progress updates
 * shows whether an action was announced, and NotBuilt records the windows that would have opened.
 */
#include "engine/core/Random.h"
#include "tests/map/ProgressionFixture.h"
#include "tests/support/LogCapture.h"

#include <map>

using namespace marivel;

namespace map_test {
namespace {

// Starts the app before each test, so a test begins with a current kid, an update count of 0 and
// an empty NotBuilt list.
class ProgressionRulesTest : public ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        StartApp();
    }
    // A story without a record counts as read 0 times, so a caller need not tell a missing record
    // from an unread story.
    int ReadCount(const std::string& storyId) {
        auto* story = Progress()->GetStoryProgress(storyId);
        return story ? story->read_count : 0;
    }
    // The sum over all sets is the number of draws that can succeed for a kid who holds nothing
    // yet.
    int TotalPieces() const {
        int total = 0;
        for (auto& set : model->appDataCollectibles) {
            total += set.GetTotalItemsNeeded();
        }
        return total;
    }
    // Writes each draw as "set/item", or "none" when nothing was left to draw, so that two series
    // can be compared as plain lists.
    std::vector<std::string> Draw(int times) {
        std::vector<std::string> keys;
        for (int i = 0; i < times; ++i) {
            auto key = model->CollectGemAsRandomCollectible();
            keys.push_back(key ? key->setId() + "/" + key->itemId() : "none");
        }
        return keys;
    }
};

// Story 5's achievement has stars at 1, 3 and 5 reads.
TEST_F(ProgressionRulesTest, StoriesReadOneThreeAndFiveTimes) {
    struct Case {
        int reads;
        int stars;
        int awards;
    };
    // The sixth read still raises the count but earns no star and queues no award, since the last
    // level is at 5.
    for (Case c : {Case{1, 1, 1}, Case{3, 2, 2}, Case{5, 3, 3}, Case{6, 3, 3}}) {
        SCOPED_TRACE(c.reads);
        // Each case needs a kid with no reads. Without the restart the second case would end at 1
        // + 3 = 4 reads instead of 3.
        TearDown();
        SetUp();
        for (int i = 0; i < c.reads; ++i) {
            GameManager::storyEnded().Invoke(5, StoryState::Complete);
        }
        EXPECT_EQ(ReadCount("story5"), c.reads);
        EXPECT_EQ(ProgressOf("ach_story5"), c.reads) << "no upper limit";
        EXPECT_EQ(Stars("ach_story5"), c.stars);
        // Each star queues the same achievement once more, so three stars give three equal ids.
        EXPECT_EQ(QueuedAwards(), std::vector<std::string>(c.awards, "ach_story5"));
        // However often story 5 is read, it is one story, so both bookworm counts stay at 1.
        EXPECT_EQ(ProgressOf("ach_book_worm"), 1);
        EXPECT_EQ(ProgressOf("ach_super_bookworm"), 1);
        EXPECT_EQ(updates, c.reads);
        EXPECT_NE(KidsFileText().find("\"story5\""), std::string::npos) << "the kid file is saved";
    }
}

TEST_F(ProgressionRulesTest, AnIncompleteReadingChangesNothingAndStory41IsTheGospelStory) {
    // An incomplete reading must leave no story record at all and raise no update.
    GameManager::storyEnded().Invoke(7, StoryState::Incomplete);
    EXPECT_TRUE(Progress()->Stories.empty());
    EXPECT_EQ(updates, 0);
    GameManager::storyEnded().Invoke(41, StoryState::Complete);
    EXPECT_EQ(ReadCount("story_gospel"), 1);
    EXPECT_EQ(ReadCount("story41"), 0);
    EXPECT_EQ(Stars("ach_story_gospel"), 1);
}

TEST_F(ProgressionRulesTest, BookwormsCountDistinctStoriesWithoutAwards) {
    for (int n = 1; n <= 4; ++n) {
        // Every story is read twice: eight readings, but only four distinct stories to count.
        model->StoryComplete(n);
        model->StoryComplete(n);
    }
    EXPECT_EQ(ProgressOf("ach_book_worm"), 4);
    // The star is recorded even though no award is queued for it, as the loop below checks.
    EXPECT_EQ(Stars("ach_book_worm"), 1);
    for (auto& id : QueuedAwards()) {
        EXPECT_NE(id, "ach_book_worm");
    }
}

TEST_F(ProgressionRulesTest, ReadingTheCurrentChallengesStoriesCompletesItOnceAllAreRead) {
    const Challenge* challenge = model->GetChallenge("ch_first_steps");
    ASSERT_NE(challenge, nullptr);
    ASSERT_EQ(challenge->requiredStories, (std::vector<std::string>{"story1", "story2", "story3"}));
    // Required stories are marked only on the current challenge, so it has to be set before the
    // readings.
    model->SetCurrentChallenge(challenge, "story1");
    model->StoryComplete(1);
    model->StoryComplete(9); // not required: untouched
    model->StoryComplete(2);
    auto* record = Progress()->GetChallengeProgress("ch_first_steps");
    ASSERT_NE(record, nullptr);
    // Story 9 is missing from the list because the challenge does not require it.
    EXPECT_EQ(record->reqs_complete, (std::vector<std::string>{"story1", "story2"}));
    EXPECT_FALSE(model->IsCurrentChallengeComplete());
    EXPECT_EQ(manager->challengeNotification, std::nullopt);
    model->StoryComplete(3);
    EXPECT_TRUE(model->IsCurrentChallengeComplete());
    // Completing the challenge only leaves its id on the manager; the window waits for
    // ShowNotifications.
    EXPECT_EQ(manager->challengeNotification, challenge->id);
    auto& badges = UserDataManager::AvatarForegrounds();
    bool unlocked = false;
    for (auto& b : badges) {
        // The badge to unlock is found by sprite name, which is the challenge's badge file name
        // without its extension.
        unlocked = unlocked || (b.sprite->name() == challenge->badgeSpriteName() && b.unlocked);
    }
    EXPECT_TRUE(unlocked);
    // The announcement replaces the awards queued during the challenge.
    ASSERT_FALSE(model->achievementUINotificationQueue.empty());
    // The challenge window is the only call recorded, and both the queued awards and the
    // notification on the manager are gone afterwards.
    model->ShowNotifications();
    EXPECT_EQ(NotBuilt::Calls(),
              std::vector<std::string>{"ChallengeCompleteAnnouncementWindow ch_first_steps"});
    EXPECT_TRUE(model->achievementUINotificationQueue.empty());
    EXPECT_EQ(manager->challengeNotification, std::nullopt);
    EXPECT_EQ(model->GetNextChallenge(challenge), model->GetChallenge("ch_long_roads"));
}

TEST_F(ProgressionRulesTest, TheLastChallengeUnlocksTheGoldBackgroundAndIsNeverAnnounced) {
    const Challenge* shofar = model->GetChallenge("ch_shofar");
    ASSERT_NE(shofar, nullptr);
    model->SetCurrentChallenge(shofar, "story39");
    // These are the required stories of the last challenge; 41 has to reach it as "story_gospel".
    for (int n : {39, 40, 41}) {
        model->StoryComplete(n);
    }
    EXPECT_TRUE(model->IsCurrentChallengeComplete());
    // The challenge is complete, yet no id is left on the manager, so ShowNotifications has no
    // challenge to announce.
    EXPECT_EQ(manager->challengeNotification, std::nullopt);
    bool gold = false;
    for (auto& b : UserDataManager::AvatarBackgrounds()) {
        gold = gold || (b.sprite->name() == "mrv_profile_background_gold" && b.unlocked);
    }
    EXPECT_TRUE(gold);
    EXPECT_EQ(model->GetNextChallenge(shofar), nullptr);
    // A challenge that is not in the list has no successor, the same answer as for the last one.
    Challenge unknown;
    unknown.id = "ch_unknown";
    EXPECT_EQ(model->GetNextChallenge(&unknown), nullptr);
}

TEST_F(ProgressionRulesTest, OnlyTheFirstRightAnswerToAQuestionCounts) {
    // (question answered, question records after, scholar stars, awards queued)
    struct Case {
        std::string question;
        std::size_t records;
        int stars;
        std::size_t awards;
    };
    // The cases build on each other. The repeated "q1" changes nothing, and the fifth distinct
    // question brings the second star and the second award.
    const std::vector<Case> cases = {{"q1", 1, 1, 1}, {"q1", 1, 1, 1}, {"q2", 2, 1, 1},
                                     {"q3", 3, 1, 1}, {"q4", 4, 1, 1}, {"q5", 5, 2, 2}};
    int expectedUpdates = 0;
    for (auto& c : cases) {
        SCOPED_TRACE(c.question);
        // This has to be found out before the answer is given, because the answer itself adds the
        // record.
        bool first = !std::any_of(Progress()->Questions.begin(), Progress()->Questions.end(),
                                  [&](auto& q) { return q.id == c.question; });
        model->TriviaQuestionAnswered(c.question);
        expectedUpdates += first ? 1 : 0;
        EXPECT_EQ(Progress()->Questions.size(), c.records);
        EXPECT_EQ(Stars("ach_scholar"), c.stars);
        EXPECT_EQ(QueuedAwards().size(), c.awards);
        EXPECT_EQ(updates, expectedUpdates);
    }
    EXPECT_EQ(ProgressOf("ach_super_scholar"), 5);
    // Queued awards are shown one at a time, oldest first.
    model->ShowNotifications();
    // Two awards were waiting: one window is opened for the first, and the other stays queued for
    // a later call.
    EXPECT_EQ(NotBuilt::Calls(), std::vector<std::string>{"AwardCompleteWindow.Create award_scholar"});
    EXPECT_EQ(QueuedAwards().size(), 1u);
}

TEST_F(ProgressionRulesTest, GemDrawsWithAFixedSeedFillEverySetThenDrawNothing) {
    // Gems are recorded per story, so a current story is needed before the draws.
    GameManager::SetStoryId(41);
    engine::Random::SetSeed(20240601);
    const int total = TotalPieces();
    std::map<std::string, int> perSet;
    for (int i = 0; i < total; ++i) {
        // The list has one entry for each missing piece, not for each item, so a draw shortens it
        // by exactly one.
        int missingBefore = static_cast<int>(model->GetPossibleItemsToCollect().size());
        auto key = model->CollectGemAsRandomCollectible();
        // The key is read below, so an empty draw must end the test here.
        ASSERT_TRUE(key.has_value()) << "draw " << i;
        EXPECT_EQ(static_cast<int>(model->GetPossibleItemsToCollect().size()), missingBefore - 1);
        ++perSet[key->setId()];
        const auto* item = model->GetCollectibleItemByKey(*key);
        ASSERT_NE(item, nullptr);
        EXPECT_LE(Progress()->NumberCollected(key->setId(), key->itemId()), item->pieces)
            << "never over the need";
    }
    for (auto& set : model->appDataCollectibles) {
        EXPECT_TRUE(Progress()->IsCollectionComplete(set.set_id)) << set.set_id;
        // All draws were made in one story, so its record for a set has to equal the whole need of
        // that set.
        EXPECT_EQ(Progress()->gemsCollectedPerStory.at("story41").at(set.set_id), set.GetTotalItemsNeeded())
            << "gems in story 41 are recorded under the untranslated id";
    }
    EXPECT_EQ(ProgressOf("ach_explorer"), static_cast<int>(model->appDataCollectibles.size()))
        << "once per completed set";
    // Each successful draw raises one update. The count is then cleared to show that empty draws
    // raise none.
    EXPECT_EQ(updates, total);
    updates = 0;
    EXPECT_EQ(Draw(3), (std::vector<std::string>(3, "none")));
    EXPECT_EQ(Progress()->NumGemsCollected(), total) << "a null draw records nothing";
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(model->GetCollectedItemInfo(std::nullopt), std::nullopt);
}

TEST_F(ProgressionRulesTest, TheSameSeedDrawsTheSamePiecesAndEachGemIsSavedAtOnce) {
    GameManager::SetStoryId(3);
    engine::Random::SetSeed(7);
    auto first = Draw(6);
    const std::string saved = KidsFileText();
    for (auto& key : first) {
        // Cuts the set id from in front of the slash and looks for it in quotes, as the file holds
        // it.
        auto set = key.substr(0, key.find('/'));
        EXPECT_NE(saved.find("\"" + set + "\""), std::string::npos) << key << " is in the kid file";
    }
    // The restart gives a kid without gems. The same seed repeats the draws only if the list of
    // possible pieces is the same too.
    TearDown();
    SetUp();
    GameManager::SetStoryId(3);
    engine::Random::SetSeed(7);
    EXPECT_EQ(Draw(6), first);
}

TEST_F(ProgressionRulesTest, TheGemPopUpShowsNamesVerseAndCount) {
    model->CollectItem("gems_dawn", "sunstone", "story2");
    model->CollectItem("gems_dawn", "sunstone", "story2");
    auto info = model->GetCollectedItemInfo(Collection::CollectionKey("gems_dawn", "sunstone"));
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->itemNameEntry, "app/gem_sunstone_name");
    EXPECT_EQ(info->verseEntry, "app/gem_set_dawn_passage");
    // Two pieces were collected above and the item needs three.
    EXPECT_EQ(info->collectedText, "2/3");
    ASSERT_NE(info->itemSprite, nullptr);
    EXPECT_EQ(info->itemSprite->name(), "mrv_gem_sunstone");
}

} // namespace
} // namespace map_test

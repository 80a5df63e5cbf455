// The progress rules on the records, with definitions given through the progression links.
#include "accounts/progress/PlayerProgress.h"
#include "tests/accounts/AccountsFixture.h"
#include "tests/accounts/FakeProgressionModel.h"

#include <limits>
#include <map>

using namespace marivel;

namespace {

// Checks how reads, answers, gems and challenges change a kid's progress. The fake model's
// functions read the fixture's own members, so a test can change the definitions after the start
// and the rules see them at the next call. Tests of plain counting use a separate PlayerProgress,
// while those that expect messages, pop-ups or unlocks go through progress, the record of the
// current kid 5. The model and data files must be ready before StartUp, and progress can be
// fetched only after it.
class ProgressRules : public testing_support::AccountsFixture {
protected:
    void SetUp() override {
        AccountsFixture::SetUp();
        // The numbers are the counts at which a star is earned: with {1, 3, 5}, a count of 2 gives
        // one star and 3 gives two.
        achievements["ach_book_worm"] = {"ach_book_worm", AchievementType::unique, {1, 3, 5}};
        achievements["ach_super_bookworm"] = {"ach_super_bookworm", AchievementType::unique, {10, 20}};
        achievements["ach_scholar"] = {"ach_scholar", AchievementType::unique, {1, 2}};
        achievements["ach_super_scholar"] = {"ach_super_scholar", AchievementType::unique, {5}};
        achievements["ach_story3"] = {"ach_story3", AchievementType::count, {1, 5, 10}};
        achievements["ach_explorer"] = {"ach_explorer", AchievementType::count, {1, 5, 10}};
        auto model = testing_support::FakeProgressionModel::Install();
        model->getAchievement = [this](const std::string& id) -> std::optional<AchievementInfo> {
            auto it = achievements.find(id);
            // An unknown id gives nullopt, which is how the tests stand for an achievement without
            // a definition.
            return it == achievements.end() ? std::nullopt : std::optional(it->second);
        };
        // Only gems1 is defined, with six items; any other set has no total and so can never be
        // completed.
        model->totalItemsNeeded = [](const std::string& setId) -> std::optional<int> {
            return setId == "gems1" ? std::optional(6) : std::nullopt;
        };
        model->allChallenges = [this] { return challenges; };
        model->currentChallenge = [this] { return current; };
        model->setChallengeCompleteNotification = [this](const ChallengeInfo& c) {
            notified.push_back(c.id);
        };
        model->queueUIAchievementNotification = [this](const std::string& id) { popups.push_back(id); };
        WriteDataFile("localAccountData.json", "{\"lastUsedKidId\":5}");
        WriteDataFile("kids.json", "[{\"id\":5,\"serverState\":\"Received\"}]");
        StartUp();
        progress = UserDataManager::CurrentKidProgress();
        // Comes last so that nothing recorded during the start shows up in the message lists the
        // tests compare.
        NotBuilt::Clear();
    }

    std::map<std::string, AchievementInfo> achievements;
    std::vector<ChallengeInfo> challenges;
    // Stays empty unless a test sets it, so reading a story moves no challenge by default.
    std::optional<ChallengeInfo> current;
    // Both lists keep the order and the repeats of the calls, so a comparison also catches a
    // second notice.
    std::vector<std::string> notified, popups;
    PlayerProgress* progress = nullptr;
};

TEST_F(ProgressRules, ReadCountsAndReadingAchievements) {
    // Stories read 1, 3 and 5 times: the count grows on the one record, the book-worm stars
    // follow the distinct stories.
    struct Row {
        int reads;
        int readCount;
    };
    for (Row row : {Row{1, 1}, Row{3, 3}, Row{5, 5}}) {
        PlayerProgress fresh;
        for (int i = 0; i < row.reads; ++i) {
            fresh.SetStoryRead("story12");
        }
        ASSERT_EQ(fresh.Stories.size(), 1u) << row.reads;
        EXPECT_EQ(fresh.Stories[0].read_count, row.readCount);
        EXPECT_TRUE(fresh.Stories[0].is_downloaded);
        EXPECT_TRUE(fresh.IsStoryRead("story12"));
        fresh.HandleSpecialAchievements();
        EXPECT_EQ(fresh.GetAchievementProgress("ach_book_worm")->progress, 1)
            << "distinct stories, not reads";
    }
    PlayerProgress p;
    // story1 has two records, so three records give two distinct stories. Two is still below the
    // second level of 3, hence one star.
    p.Stories = {{"story1", 1, true, 0}, {"story2", 1, true, 0}, {"story1", 4, true, 0}};
    p.HandleSpecialAchievements();
    EXPECT_EQ(p.UniqueStoriesRead(), 2);
    EXPECT_EQ(p.GetAchievementProgress("ach_book_worm")->stars, 1);
    p.SetStoryRead("story_gospel");
    EXPECT_TRUE(p.IsStoryRead("story41")) << "story 41 is translated";
}

TEST_F(ProgressRules, AchievementLevels) {
    struct Row {
        const char* op;
        int value;
        int expectedProgress;
        int expectedStars;
        bool rose;
    };
    // Levels 1, 5, 10: SetProgress caps at the highest level, AddProgress does not.
    for (Row row : {Row{"set", 7, 7, 2, true}, Row{"set", 12, 10, 3, true}, Row{"add", 12, 12, 3, true},
                    Row{"add", 0, 0, 0, false}, Row{"set", 1, 1, 1, true}}) {
        // The record is given only an id, so its levels are looked up through the model installed
        // in SetUp.
        AchievementProgress record("ach_story3", 0);
        bool rose =
            std::string(row.op) == "set" ? record.SetProgress(row.value) : record.AddProgress(row.value);
        EXPECT_EQ(record.progress, row.expectedProgress) << row.op << " " << row.value;
        EXPECT_EQ(record.stars, row.expectedStars) << row.op << " " << row.value;
        EXPECT_EQ(rose, row.rose) << row.op << " " << row.value;
    }
    PlayerProgress p;
    EXPECT_TRUE(p.RecordAchievementProgress(achievements["ach_explorer"], 1));
    // The second call reports false because the next star needs 5, and it reuses the record made
    // by the first.
    EXPECT_FALSE(p.RecordAchievementProgress(achievements["ach_explorer"], 1));
    EXPECT_EQ(p.Achievements.size(), 1u);
    EXPECT_EQ(p.NumAchievementStarsEarned(), 1);
}

TEST_F(ProgressRules, FirstRightAnswers) {
    UserDataManager::RecordAnsweredQuestion("q1");
    UserDataManager::RecordAnsweredQuestion("q1");
    EXPECT_EQ(progress->Questions.size(), 2u) << "the caller checks for an earlier record";
    EXPECT_EQ(QueuedMessages(), (std::vector<std::string>{"ServerMessageQueue.UpdateQuestion(5, q1)",
                                                          "ServerMessageQueue.UpdateQuestion(5, q1)"}));
    int raised = 0;
    // Subscribed after the answers are recorded, so only the handling of the achievements is
    // counted.
    ProgressNotifications::playerProgressUpdated.Subscribe([&] { ++raised; });
    progress->HandleQuestionAchievements(true);
    // Both records of q1 count, so the levels {1, 2} are passed and give two stars; the other
    // achievement needs 5 and stays at none.
    EXPECT_EQ(progress->GetAchievementProgress("ach_scholar")->stars, 2);
    EXPECT_EQ(progress->GetAchievementProgress("ach_super_scholar")->stars, 0);
    // Two stars were gained at once, but there is one pop-up for each achievement that rose.
    EXPECT_EQ(popups, (std::vector<std::string>{"ach_scholar"}));
    EXPECT_EQ(raised, 1);
    progress->HandleQuestionAchievements(false);
    EXPECT_EQ(popups.size(), 1u) << "no rise, no pop-up";
    EXPECT_EQ(QueuedMessages().size(), 2u) << "answer achievements send nothing";
}

TEST_F(ProgressRules, GemCountsAndExactSetCompletion) {
    PlayerProgress p;
    EXPECT_EQ(p.NumberCollected("gems1", "piece1"), 0);
    p.RecordCollectible("gems1", "piece1", std::string("story3"), 1);
    p.RecordCollectible("gems1", "piece1", std::string("story3"), 1);
    EXPECT_EQ(p.NumberCollected("gems1", "piece1"), 2);
    EXPECT_EQ(p.gemsCollectedPerStory["story3"]["gems1"], 2);
    p.RecordCollectible("gems1", "piece2", std::nullopt, 1);
    EXPECT_EQ(p.gemsCollectedPerStory.size(), 1u) << "no story, no per-story entry";
    EXPECT_EQ(p.gemsCollectedPerStory["story3"]["gems1"], 2);

    struct Row {
        int pieces;
        bool complete;
    };
    // The total must equal six exactly, so seven pieces are not complete either. The pieces are
    // spread over three names, seven giving 3, 2 and 2, which shows that the whole set is added
    // up.
    for (Row row : {Row{5, false}, Row{6, true}, Row{7, false}}) {
        PlayerProgress set;
        for (int i = 0; i < row.pieces; ++i) {
            set.RecordCollectible("gems1", "piece" + std::to_string(i % 3), std::nullopt, 1);
        }
        EXPECT_EQ(set.NumberCollectedInSet("gems1"), row.pieces);
        EXPECT_EQ(set.IsCollectionComplete("gems1"), row.complete) << row.pieces << " pieces";
    }
    p.RecordCollectible("other", "x", std::nullopt, 4);
    // The total runs over all sets: 2 of piece1, 1 of piece2 and 4 of the other set make 7.
    EXPECT_EQ(p.NumGemsCollected(), 7);
    EXPECT_FALSE(p.IsCollectionComplete("other")) << "an undefined set is never complete";
}

// Reads one challenge's stories step by step. Only required stories queue a message, so story3
// leaves no trace, and the notice comes once, with the last requirement.
TEST_F(ProgressRules, ChallengeProgressQueuesEachRequiredStory) {
    ChallengeInfo two{"ch_two", {"story1", "story2"}, "badge_two"};
    challenges = {two, {"ch_shofar", {"story9"}, "badge_shofar"}};
    current = two;
    // The sprite carries the badge name of ch_two, which is how the finished challenge finds the
    // picture to unlock.
    UserDataManager::AvatarForegrounds().push_back(
        {engine::Sprite::FromPicture(engine::Picture(1, 1), "badge_two"), false});
    UserDataManager::AvatarBackgrounds().push_back(
        {engine::Sprite::FromPicture(engine::Picture(1, 1), "mrv_profile_background_gold"), false});

    progress->SetStoryRead("story1");
    ASSERT_NE(progress->GetChallengeProgress("ch_two"), nullptr);
    EXPECT_EQ(progress->GetChallengeProgress("ch_two")->reqs_complete, std::vector<std::string>{"story1"});
    // The state stays unset while requirements are still open.
    EXPECT_FALSE(progress->GetChallengeProgress("ch_two")->state.has_value());
    progress->SetStoryRead("story3");
    progress->SetStoryRead("story2");
    EXPECT_TRUE(progress->IsChallengeComplete(two));
    EXPECT_TRUE(UserDataManager::AvatarForegrounds()[0].unlocked);
    EXPECT_FALSE(UserDataManager::AvatarBackgrounds()[0].unlocked);
    EXPECT_EQ(notified, std::vector<std::string>{"ch_two"});
    EXPECT_EQ(QueuedMessages(),
              (std::vector<std::string>{"ServerMessageQueue.UpdateChallenge(5, ch_two, story1)",
                                        "ServerMessageQueue.UpdateChallenge(5, ch_two, story2)"}));

    // The last challenge unlocks the gold background; completing it by the check unlocks nothing.
    current = challenges[1];
    progress->SetStoryRead("story9");
    EXPECT_TRUE(UserDataManager::AvatarBackgrounds()[0].unlocked);
    PlayerProgress other;
    // Only ch_two is complete here and story9 was never read, so it is the check that completes
    // the last challenge, giving two.
    other.Challenges.emplace_back("ch_two");
    other.Challenges.back().Complete();
    other.CheckAndCompleteShofarChallenge();
    EXPECT_TRUE(other.IsChallengeComplete(challenges[1]));
    EXPECT_EQ(other.NumChallengesCompleted(), 2);
}

TEST_F(ProgressRules, ReadCountRepairTakesTheStoryReads) {
    PlayerProgress p;
    p.Stories = {{"story3", 4, true, 0}};
    // The achievement for story3 starts at 1 and must take the 4 reads. Its stars stay as they
    // were, since 1 and 4 both lie below the next level of 5.
    p.Achievements = {AchievementProgress("ach_story3", 1), AchievementProgress("ach_unknown", 2)};
    int starsBefore = p.Achievements[0].stars;
    p.HandleReadCountsForAchievements();
    EXPECT_EQ(p.Achievements[0].progress, 4);
    EXPECT_EQ(p.Achievements[0].stars, starsBefore);
    EXPECT_EQ(p.Achievements[1].progress, 2) << "no definition: unchanged";
}

// Adding to the largest int would overflow, which is undefined for signed numbers in C++, so each
// count has to stop at the limit.
TEST_F(ProgressRules, CountsAtTheirLimitStayThere) {
    constexpr int top = std::numeric_limits<int>::max();
    progress->Stories.push_back({"story9", top, true, 0}); // as a server's progress may hold it
    progress->SetStoryRead("story9");
    EXPECT_EQ(progress->GetStoryProgress("story9")->read_count, top);

    progress->RecordCollectible("gems1", "piece1", std::string("story2_"), top);
    progress->RecordCollectible("gems1", "piece1", std::string("story2_"), 1);
    // The second piece makes the sums over the set and over all gems overflow too, so the totals
    // need the same limit as the single counts.
    progress->RecordCollectible("gems1", "piece2", std::nullopt, 5);
    EXPECT_EQ(progress->NumberCollected("gems1", "piece1"), top);
    // Uses at because it throws when an entry is missing, where the index operator would quietly
    // create one.
    EXPECT_EQ(progress->gemsCollectedPerStory.at("story2_").at("gems1"), top);
    EXPECT_EQ(progress->NumberCollectedInSet("gems1"), top);
    EXPECT_EQ(progress->NumGemsCollected(), top);
}

} // namespace

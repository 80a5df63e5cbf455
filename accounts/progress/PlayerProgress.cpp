/*
 * Turns what a kid does, such as reading a story or finding a gem, into stored progress, and
 * answers questions about it. A story read flows from its own record into the current challenge,
 * and from there to the server, the avatar unlocks and the award notice. Challenge and
 * collectible-set definitions are asked of the progression model link whenever a rule needs them.
 * SetStoryRead itself leaves the achievement totals alone: the Handle methods derive them from the
 * story and question lists, so they must run after those lists change.
 */
#include "accounts/progress/PlayerProgress.h"

#include "accounts/UserDataManager.h"
#include "accounts/progress/IProgressionModel.h"
#include "core/Constants.h"
#include "core/ProgressNotifications.h"
#include "engine/core/CheckedArithmetic.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <set>

namespace marivel {

namespace {
// The one challenge with rules of its own: it depends on the other challenges, and finishing it
// through its stories also unlocks the gold background.
constexpr const char* kShofarChallenge = "ch_shofar";
constexpr const char* kGoldBackground = "mrv_profile_background_gold";

std::optional<AchievementInfo> LookUpAchievement(const std::string& id) {
    return Link<IProgressionModel>::Get().GetAchievement(id);
}
} // namespace

// ---- Stories ---------------------------------------------------------------------------------

StoryProgress* PlayerProgress::GetStoryProgress(const std::string& storyId) {
    // Compares the id as given, without translating it, so "story41" does not find the record kept
    // as "story_gospel". The pointer goes into the vector and dies when Stories grows.
    for (StoryProgress& story : Stories) {
        if (story.id == storyId) {
            return &story;
        }
    }
    return nullptr;
}

void PlayerProgress::SetStoryRead(const std::string& storyId) {
    if (StoryProgress* story = GetStoryProgress(storyId)) {
        story->read_count = engine::SaturatingAdd(story->read_count, 1);
    } else {
        StoryProgress added;
        added.id = storyId;
        added.read_count = 1;
        // Set only on a new record; a repeat read raises the count and leaves the flag as it was.
        added.is_downloaded = true;
        Stories.push_back(std::move(added));
    }
    // Asked for after the story record is written, so the read is kept even when no challenge is
    // current. The result is held by value, which keeps it alive through the update below.
    std::optional<ChallengeInfo> current = Link<IProgressionModel>::Get().CurrentChallenge();
    engine::Log::Info(
        Constants::Tag(Constants::Colors::Important,
                       "SetStoryRead currentChallenge " + (current ? current->id : std::string())));
    if (current) {
        UpdateChallengeProgress(*current, storyId);
    }
}

// The presence of a record decides, not its read_count. The id is translated first, so both
// "story41" and "story_gospel" find the gospel story.
bool PlayerProgress::IsStoryRead(const std::string& storyId) const {
    std::string id = TranslateStoryId(storyId);
    return std::any_of(Stories.begin(), Stories.end(), [&](const StoryProgress& s) { return s.id == id; });
}

int PlayerProgress::UniqueStoriesRead() const {
    // The set counts an id once even if the list holds two records for it.
    std::set<std::string> ids;
    for (const StoryProgress& story : Stories) {
        ids.insert(story.id);
    }
    return static_cast<int>(ids.size());
}

// ---- Challenges ------------------------------------------------------------------------------

ChallengeProgress* PlayerProgress::GetChallengeProgress(const std::string& challengeId) {
    for (ChallengeProgress& record : Challenges) {
        if (record.id == challengeId) {
            return &record;
        }
    }
    return nullptr;
}

// Only the id is used, so a caller may pass a ChallengeInfo with nothing else filled in. The
// reference is lost when another challenge record is appended.
ChallengeProgress& PlayerProgress::GetOrNewChallengeProgress(const ChallengeInfo& challenge) {
    if (ChallengeProgress* found = GetChallengeProgress(challenge.id)) {
        return *found;
    }
    Challenges.emplace_back(challenge.id);
    return Challenges.back();
}

bool PlayerProgress::IsChallengeComplete(const ChallengeInfo& challenge) const {
    for (const ChallengeProgress& record : Challenges) {
        if (record.id == challenge.id) {
            return record.IsComplete();
        }
    }
    return false;
}

bool PlayerProgress::IsChallengeStoryRead(const ChallengeInfo& challenge, const std::string& storyId) const {
    for (const ChallengeProgress& record : Challenges) {
        if (record.id == challenge.id) {
            const auto& reqs = record.reqs_complete;
            return std::find(reqs.begin(), reqs.end(), storyId) != reqs.end();
        }
    }
    return false;
}

// Applies one story read to a challenge. A story the challenge does not require ends here, before
// any record is made or anything is sent.
void PlayerProgress::UpdateChallengeProgress(const ChallengeInfo& challenge, const std::string& storyId) {
    const auto& required = challenge.requiredStories;
    if (std::find(required.begin(), required.end(), storyId) == required.end()) {
        return;
    }
    ChallengeProgress& record = GetOrNewChallengeProgress(challenge);
    auto& reqs = record.reqs_complete;
    // Each story is stored once, since the completion test compares list sizes and a repeat read
    // would upset it.
    if (std::find(reqs.begin(), reqs.end(), storyId) == reqs.end()) {
        reqs.push_back(storyId);
    }
    // Order does not matter: required {story1, story2} is met by {story2, story1}. With only
    // story2 recorded the sizes are 2 and 1, so the sets are not even built.
    bool complete =
        required.size() == reqs.size() && std::set<std::string>(required.begin(), required.end()) ==
                                              std::set<std::string>(reqs.begin(), reqs.end());
    // Every required story read is sent, whether or not it completes the challenge.
    UserDataManager::ServerUpdateChallenge(UserDataManager::CurrentKid(), challenge, storyId);
    if (!complete) {
        return;
    }
    // The record may have moved if the call above changed the list; look it up again.
    if (ChallengeProgress* again = GetChallengeProgress(challenge.id)) {
        again->Complete();
    }
    UserDataManager::UnlockAvatarForegroundSprite(challenge.badgeSpriteName);
    if (challenge.id == kShofarChallenge) {
        UserDataManager::UnlockAvatarBackgroundSprite(kGoldBackground);
    }
    Link<IProgressionModel>::Get().SetChallengeCompleteNotification(challenge);
}

int PlayerProgress::NumChallengesCompleted() const {
    return static_cast<int>(std::count_if(Challenges.begin(), Challenges.end(),
                                          [](const ChallengeProgress& c) { return c.IsComplete(); }));
}

// The shofar challenge is left out of its own requirement, as it could otherwise never be met. If
// the model defines no other challenge, nothing is unfinished and the answer is true.
bool PlayerProgress::IsSpecialShofarChallengeRequirementsComplete() const {
    for (const ChallengeInfo& challenge : Link<IProgressionModel>::Get().AllChallenges()) {
        if (challenge.id != kShofarChallenge && !IsChallengeComplete(challenge)) {
            return false;
        }
    }
    return true;
}

// Completes the shofar challenge from the state of the others rather than from stories. An already
// complete record is left alone. Unlike UpdateChallengeProgress, this method sends no story and
// asks for no sprite or notification.
void PlayerProgress::CheckAndCompleteShofarChallenge() {
    ChallengeInfo shofar;
    // The id is enough, because both the completion check and the record lookup read nothing else.
    shofar.id = kShofarChallenge;
    if (IsChallengeComplete(shofar) || !IsSpecialShofarChallengeRequirementsComplete()) {
        return;
    }
    GetOrNewChallengeProgress(shofar).Complete();
}

// ---- Achievements ----------------------------------------------------------------------------

AchievementProgress* PlayerProgress::GetAchievementProgress(const std::string& id) {
    for (AchievementProgress& record : Achievements) {
        if (record.id == id) {
            return &record;
        }
    }
    return nullptr;
}

AchievementProgress& PlayerProgress::GetOrNewAchievementProgress(const AchievementInfo& achievement) {
    return GetOrNewAchievementProgress(achievement.achievement_id, achievement);
}

// The definition matters only when the record is made; an existing record keeps what it has and
// the argument is dropped. It may be nullopt when the model does not know the id, and the record
// is then made without one.
AchievementProgress& PlayerProgress::GetOrNewAchievementProgress(const std::string& id,
                                                                 std::optional<AchievementInfo> definition) {
    if (AchievementProgress* found = GetAchievementProgress(id)) {
        return *found;
    }
    Achievements.emplace_back(id, 0, std::move(definition));
    return Achievements.back();
}

bool PlayerProgress::RecordAchievementProgress(const AchievementInfo& achievement, int amount) {
    return GetOrNewAchievementProgress(achievement).AddProgress(amount);
}

bool PlayerProgress::SetAchievementProgress(const AchievementInfo& achievement, int total) {
    return GetOrNewAchievementProgress(achievement).SetProgress(total);
}

// Adds up the stars stored in the records; it does not work them out again from progress.
int PlayerProgress::NumAchievementStarsEarned() const {
    int sum = 0;
    for (const AchievementProgress& record : Achievements) {
        sum = engine::SaturatingAdd(sum, record.stars);
    }
    return sum;
}

// Passes the whole unique count to SetProgress rather than an increment, so running it again after
// no new story hands over the same number. The result is ignored, so no notification is queued
// here.
void PlayerProgress::HandleSpecialAchievements() {
    int unique = UniqueStoriesRead();
    for (const char* id : {"ach_book_worm", "ach_super_bookworm"}) {
        GetOrNewAchievementProgress(id, LookUpAchievement(id)).SetProgress(unique);
    }
}

void PlayerProgress::HandleQuestionAchievements(bool withUIEvents) {
    HandleSpecialQuestionAchievement("ach_scholar", withUIEvents);
    HandleSpecialQuestionAchievement("ach_super_scholar", withUIEvents);
    // Raised once, after both records are updated, so listeners see the two together. It is raised
    // even when neither gained a star.
    if (withUIEvents) {
        ProgressNotifications::playerProgressUpdated.Invoke();
    }
}

void PlayerProgress::HandleSpecialQuestionAchievement(const std::string& id, bool withUIEvents) {
    // Counts question records, not their count fields: three records answered 1, 4 and 2 times
    // give 3.
    bool rose = GetOrNewAchievementProgress(id, LookUpAchievement(id))
                    .SetProgress(static_cast<int>(Questions.size()));
    if (rose && withUIEvents) {
        Link<IProgressionModel>::Get().QueueUIAchievementNotification(id);
    }
}

// Copies story read counts into the matching count-type achievements. It visits existing records
// only and makes none.
void PlayerProgress::HandleReadCountsForAchievements() {
    for (AchievementProgress& record : Achievements) {
        auto definition = record.Achievement();
        // The length test protects the substr(4) below, which throws when the id is shorter than
        // four characters. An id of exactly four gives an empty story id.
        if (!definition || definition->ach_type != AchievementType::count || record.id.size() < 4) {
            continue;
        }
        // Dropping the first four characters leaves the story id: "ach_story12" looks up
        // "story12". Without such a story record the progress stays unchanged.
        if (StoryProgress* story = GetStoryProgress(record.id.substr(4))) {
            record.progress = story->read_count;
        }
    }
}

// ---- Collectibles ----------------------------------------------------------------------------

CollectibleSetProgress* PlayerProgress::GetCollectibleSetProgress(const std::string& setId) {
    for (CollectibleSetProgress& set : collectibleProgress) {
        if (set.id == setId) {
            return &set;
        }
    }
    return nullptr;
}

const CollectibleSetProgress* PlayerProgress::GetCollectibleSetProgress(const std::string& setId) const {
    // The cast lets both forms share one loop, which modifies nothing; the result goes back as
    // const.
    return const_cast<PlayerProgress*>(this)->GetCollectibleSetProgress(setId);
}

CollectibleSetItem* PlayerProgress::GetItemProgressInSet(CollectibleSetProgress* set,
                                                         const std::string& itemId) {
    // Accepts a null set, so a lookup by set id can be passed straight in without a check.
    return set ? set->GetProgress(itemId) : nullptr;
}

int PlayerProgress::NumberCollected(const std::string& setId, const std::string& itemId) const {
    auto* self = const_cast<PlayerProgress*>(this);
    CollectibleSetItem* item = GetItemProgressInSet(self->GetCollectibleSetProgress(setId), itemId);
    return item ? item->count : 0;
}

int PlayerProgress::NumberCollectedInSet(const std::string& setId) const {
    const CollectibleSetProgress* set = GetCollectibleSetProgress(setId);
    return set ? set->ProgressCollected() : 0;
}

int PlayerProgress::NumGemsCollected() const {
    int sum = 0;
    for (const CollectibleSetProgress& set : collectibleProgress) {
        sum = engine::SaturatingAdd(sum, set.ProgressCollected());
    }
    return sum;
}

bool PlayerProgress::IsCollectionComplete(const std::string& setId) const {
    std::optional<int> needed = Link<IProgressionModel>::Get().TotalItemsNeeded(setId);
    // A set the model does not define is never complete, while one that needs 0 items is complete
    // even without a record.
    return needed && NumberCollectedInSet(setId) == *needed;
}

void PlayerProgress::RecordCollectible(const std::string& setId, const std::string& itemId,
                                       const std::optional<std::string>& storyId, int amount) {
    CollectibleSetProgress* set = GetCollectibleSetProgress(setId);
    if (!set) {
        collectibleProgress.push_back({setId, {}});
        // Taken after the push, because growing the vector may move its elements.
        set = &collectibleProgress.back();
    }
    int& count = set->GetProgressOrNew(itemId).count;
    count = engine::SaturatingAdd(count, amount);
    // Without a story the set total still rises, but no per-story tally is kept. With amount 2,
    // set "a" and "story5", both the item and the story's tally for "a" grow by 2.
    if (storyId) {
        RecordGemsCollected(setId, *storyId, amount);
    }
}

// The tally is kept by story and then by set, so different items of one set found in the same
// story share a count.
void PlayerProgress::RecordGemsCollected(const std::string& setId, const std::string& storyId, int amount) {
    GemsPerSet& sets = gemsCollectedPerStory[storyId];
    int& count = sets[setId];
    count = engine::SaturatingAdd(count, amount);
}

} // namespace marivel

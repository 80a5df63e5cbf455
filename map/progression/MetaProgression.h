#pragma once

#include "core/ProgressNotifications.h"
#include "core/SerializableDictionary.h"
#include "core/Singleton.h"
#include "core/StoryState.h"
#include "core/startup/IScheduledStartup.h"
#include "core/windows/CollectedItemInfo.h"
#include "engine/core/Event.h"
#include "engine/json/Json.h"
#include "map/progression/Achievement.h"
#include "map/progression/Challenge.h"
#include "map/progression/Collection.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Sprite;
}

namespace marivel {

struct PlayerProgress;

// The progression model: the challenge, achievement and gem-set definitions,
// the rules that turn finished stories, first right answers and collected gems
// into progress of the current kid, the queue of award pop-ups and the
// pending challenge announcement. The progress itself is the current kid's
// PlayerProgress; the user data manager queues the server writes and saves.
//
// Its creation step replaces the persistent singleton's: it neither removes
// duplicates nor marks itself persistent, so it lives for the whole run only
// on an object that survives scene loads. The last object that loaded the
// definitions is Instance.
class MetaProgression : public SingletonPersistent<MetaProgression>, public IScheduledStartup {
public:
    // What the gem pop-up shows (a shared type: the pop-up's opener in core/ carries it).
    using CollectedItemInfo = marivel::CollectedItemInfo;

    static constexpr int maxGemsPerPlaythrough = 2;
    static constexpr int gemSpawnChance = 30;
    static constexpr std::string_view lastChallengeShofarId = "ch_shofar";
    static constexpr std::string_view lastChallengeAvatarBackgroundReward = "mrv_profile_background_gold";
    static constexpr std::string_view challengeCompleteAnnouncementWindowName =
        "ChallengeCompleteAnnouncementWindow";
    static constexpr std::string_view challengeCompleteMessageLocalizationKey = "app/challenge_earned";
    static constexpr std::string_view challengeCompleteButtonLocalizationKey = "app/next_challenge";
    static constexpr std::string_view lastChallengeCompleteMessageLocalizationKey =
        "app/last_challenge_earned";
    static constexpr std::string_view lastChallengeCompleteButtonLocalizationKey = "app/challenges";

    // Raised whenever the current kid or its progress may have changed; the
    // app core raises the same event.
    static inline engine::Event<>& playerProgressUpdated = ProgressNotifications::playerProgressUpdated;

    // Names of the built-in documents (resources) and of the picture folder.
    std::string challengeData = "progression/challenges.json";
    std::string achievementData = "progression/achievements.json";
    std::string collectionData = "progression/collections.json";
    std::string avatarData = "progression/avatars.json";
    std::string pictureFolder = "progression/pictures/";

    std::vector<Challenge> appDataChallenges;
    std::vector<Achievement> appDataAchievements;
    std::vector<Collection> appDataCollectibles;
    SerializableDictionary<std::string, std::shared_ptr<engine::Sprite>> collectionsIconAssociationList;
    // Award pop-ups still to show, oldest first; in memory only.
    std::vector<const Achievement*> achievementUINotificationQueue;

    // Reads the definitions again, replaces the lists and empties the award
    // queue. A document that is missing, broken or lacks its root key raises
    // std::runtime_error.
    void InitializeData();

    // The records under `root` of a JSON document; raises std::runtime_error
    // when the text is not JSON, lacks the key or a record does not read.
    template <class T>
    static std::vector<T> DeserializeJSONList(const std::string& root, const std::string& json);
    // The achievements of a document without the ones that cannot be scored
    // (no levels), each dropped with an error in the log.
    static std::vector<Achievement> ParseAchievements(const std::string& json);

    static std::string TranslateStoryId(const std::string& storyId);

    // Start-up step: ExecuteInit reads the definitions again.
    void ExecuteInit(void* context) override;
    void ExecuteLateInit(void*) override {}

    // Lookups: linear, first match in document order; null when none.
    const Challenge* GetChallenge(const std::string& id) const;
    std::vector<const Challenge*> GetAllChallenges() const;
    const Challenge* GetNextChallenge(const Challenge* current) const;
    const Achievement* GetAchievement(const std::string& id) const;
    const Achievement* GetAchievementForStoryId(const std::string& storyId) const;
    std::vector<const Collection*> GetAllCollections() const;
    const Collection* GetCollectibleSetById(const std::string& setId) const;
    const Collection::Item* GetCollectibleItemByKey(const Collection::CollectionKey& key) const;
    std::shared_ptr<engine::Sprite> GetCollectionIcon(const std::string& name) const;

    // Current challenge (held by the app manager).
    void SetCurrentChallenge(const Challenge* challenge, const std::string& challengeStoryId);
    bool IsCurrentChallengeComplete() const;
    // The record of the app manager's current challenge; null without one (or without a model).
    static const Challenge* CurrentChallenge();
    void CancelCurrentChallenge();

    // Rules.
    void StoryEnded(int storyID, StoryState storyState);
    void StoryComplete(int storyNumber);
    void StoryComplete(const std::string& storyId);
    void TriviaQuestionAnswered(const std::string& questionId);
    std::optional<Collection::CollectionKey> CollectGemAsRandomCollectible();
    std::vector<Collection::CollectionKey> GetPossibleItemsToCollect() const;
    void CollectItem(const std::string& setId, const std::string& itemId, const std::string& storyId);
    void HandleSpecialCollectionSetAchievements(const std::string& setID);
    std::optional<CollectedItemInfo>
    GetCollectedItemInfo(const std::optional<Collection::CollectionKey>& key) const;
    void UnlockAllEarnedBadges() const;

    // Notifications.
    void QueueUIAchievementNotification(const Achievement* achievement);
    void SetChallengeCompleteNotification(const Challenge* challenge);
    void ShowNotifications();
    void ShowChallengeCompleteNotification();
    void ShowNextUIAchievementNotification();

    // Forgets the instance and the links to the progress rules (tests).
    static void ResetForTests();

protected:
    // Reads the definitions, fills the avatar lists and links the progress rules.
    void Awake() override;
    // Registers the start-up step when first enabled.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string ReadDocument(const std::string& name) const;
    // The records of a document as last read: the start-up step reads the definitions again right
    // after Awake, and a text equal to the one read before gives the same records without a
    // second parse.
    template <class T> struct ReadRecords {
        std::string text;
        std::vector<T> records;
    };
    template <class T>
    std::vector<T> ReadList(const std::string& document, const std::string& root,
                            std::optional<ReadRecords<T>>& last) const;
    // Leaves out the achievements that cannot be scored, each with an error in the log.
    static std::vector<Achievement> DropUnscorable(std::vector<Achievement> achievements);
    std::optional<ReadRecords<Challenge>> lastChallenges_;
    std::optional<ReadRecords<Achievement>> lastAchievements_; // before DropUnscorable
    std::optional<ReadRecords<Collection>> lastCollections_;
    void LoadAvatarLists();
    void LoadCollectionIcons();
    std::shared_ptr<engine::Sprite> LoadSprite(const std::string& name) const;
    static void LinkProgressRules();
    static PlayerProgress* Progress();

    int storyEndedSubscription_ = 0;
};

template <class T>
std::vector<T> MetaProgression::DeserializeJSONList(const std::string& root, const std::string& json) {
    std::string error;
    auto document = engine::json::Parse(json, &error);
    if (!document) {
        throw std::runtime_error("The " + root + " document is not JSON: " + error);
    }
    if (!document->is_object() || !document->contains(root)) {
        throw std::runtime_error("The " + root + " document has no member \"" + root + "\"");
    }
    auto read = engine::json::FromJson<std::vector<T>>((*document)[root]);
    if (!read.Ok()) {
        throw std::runtime_error("The " + root + " document could not be read: " + read.error);
    }
    return read.value ? std::move(*read.value) : std::vector<T>{};
}

} // namespace marivel

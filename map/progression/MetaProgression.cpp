/*
 * Holds the challenges, achievements and gem sets read from documents, and turns finished stories,
 * answered questions and found gems into recorded progress and waiting pop-ups. Awake loads the
 * lists and then links this model to the progress rules and the app's windows. The kid's progress
 * stays with UserDataManager and the chosen challenge with GameManager, the latter as an id that
 * is looked up when needed. Earned awards wait in a queue of pointers into the achievement list
 * until ShowNotifications is called, so reloading that list also empties the queue.
 */
#include "map/progression/MetaProgression.h"
#include "core/stories/StoryId.h"

#include "accounts/UserDataManager.h"
#include "accounts/progress/IProgressionModel.h"
#include "accounts/progress/PlayerProgress.h"
#include "core/Constants.h"
#include "core/GameManager.h"
#include "core/services/IProgressionNotifications.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/templates/ResourceStore.h"
#include "map/progression/IAwardWindows.h"

#include <algorithm>

namespace marivel {

namespace {

// Reduces an achievement to what the progress rules take: id, type and the count of each level, in
// the order of the levels.
AchievementInfo ToInfo(const Achievement& achievement) {
    AchievementInfo info;
    info.achievement_id = achievement.achievement_id;
    info.ach_type = achievement.ach_type;
    for (const auto& level : achievement.levels) {
        info.levelCounts.push_back(level.count);
    }
    return info;
}

ChallengeInfo ToInfo(const Challenge& challenge) {
    return ChallengeInfo{challenge.id, challenge.requiredStories, challenge.badgeSpriteName()};
}

// One entry of an avatar list document.
struct AvatarEntry {
    // Picture name without its folder; LoadSprite puts pictureFolder in front.
    std::string sprite;
    bool unlocked = false;

    static void Describe(engine::json::Fields<AvatarEntry>& f) {
        f.Field("sprite", &AvatarEntry::sprite);
        f.Field("unlocked", &AvatarEntry::unlocked);
    }
};

} // namespace

// Life cycle

void MetaProgression::Awake() {
    // Deliberately not the persistent singleton's creation step: no duplicate
    // check and no survival across loads of its own.
    InitializeData();
    LoadAvatarLists();
    // Comes last because the loads above throw on a missing document; the links are then left as
    // they were.
    LinkProgressRules();
}

void MetaProgression::Start() {
    GameManager::RegisterStartup("MetaProgression", this);
}

void MetaProgression::OnEnable() {
    // The handler captures this object, so the subscription has to end before the object does;
    // OnDisable sees to that.
    storyEndedSubscription_ = GameManager::storyEnded().Subscribe(
        [this](int storyId, StoryState state) { StoryEnded(storyId, state); });
}

void MetaProgression::OnDisable() {
    // Zero stands for no subscription, which makes a second OnDisable do nothing.
    if (storyEndedSubscription_) {
        GameManager::storyEnded().Unsubscribe(storyEndedSubscription_);
        storyEndedSubscription_ = 0;
    }
}

void MetaProgression::ExecuteInit(void*) {
    // Unchanged documents are not parsed again, but awards still waiting in the queue are dropped.
    InitializeData();
}

std::string MetaProgression::ReadDocument(const std::string& name) const {
    auto text = engine::ResourceStore::Shared().LoadText(name);
    if (!text) {
        // A missing document stops the load with an exception, whereas a missing picture is only
        // logged by LoadSprite.
        throw std::runtime_error("The progression document \"" + name + "\" is missing");
    }
    return *text;
}

// Reads a document but parses it only when its text differs from the last one read. The caller
// gets a copy of the records, so it may move or filter them without touching the kept ones. The
// root name is not part of the comparison, so each cache must stay with one document and one root.
template <class T>
std::vector<T> MetaProgression::ReadList(const std::string& document, const std::string& root,
                                         std::optional<ReadRecords<T>>& last) const {
    std::string text = ReadDocument(document);
    if (!last || last->text != text) {
        auto records = DeserializeJSONList<T>(root, text);
        last = ReadRecords<T>{std::move(text), records};
        return records;
    }
    return last->records;
}

void MetaProgression::InitializeData() {
    // From here on Instance() gives this object, so the latest model to load is the one the links
    // reach.
    instance_ = engine::Ref<MetaProgression>(this);
    auto challenges = ReadList<Challenge>(challengeData, "challenges", lastChallenges_);
    // The cache keeps the records as parsed, so the filter runs, and logs, on each load, even when
    // the text is unchanged.
    auto achievements =
        DropUnscorable(ReadList<Achievement>(achievementData, "achievements", lastAchievements_));
    auto collections = ReadList<Collection>(collectionData, "collections", lastCollections_);

    // The app manager holds challenges by id, so it needs nothing when the records are replaced.
    appDataChallenges = std::move(challenges);
    // The lists are replaced only after all three reads have succeeded; a read that throws leaves
    // the earlier ones in place.
    appDataAchievements = std::move(achievements);
    appDataCollectibles = std::move(collections);
    // The queue points into the achievement list replaced above, so its entries must not outlive
    // it.
    achievementUINotificationQueue.clear();
    LoadCollectionIcons();
}

// Goes past the cache but applies the same filter as InitializeData, so both give the same
// achievements for the same text.
std::vector<Achievement> MetaProgression::ParseAchievements(const std::string& json) {
    return DropUnscorable(DeserializeJSONList<Achievement>("achievements", json));
}

std::vector<Achievement> MetaProgression::DropUnscorable(std::vector<Achievement> achievements) {
    std::erase_if(achievements, [](const Achievement& achievement) {
        if (!achievement.levels.empty()) {
            return false;
        }
        engine::Log::Error("The achievement \"" + achievement.achievement_id +
                           "\" has no levels and cannot be scored; it is left out");
        return true;
    });
    return achievements;
}

// Returns null for a missing picture, so callers have to allow for it. The sprite is named without
// the folder.
std::shared_ptr<engine::Sprite> MetaProgression::LoadSprite(const std::string& name) const {
    auto texture = engine::ResourceStore::Shared().LoadTexture(pictureFolder + name);
    if (!texture) {
        engine::Log::Error("The progression picture \"" + name + "\" is missing");
        return nullptr;
    }
    return engine::Sprite::FromTexture(std::move(texture), name);
}

void MetaProgression::LoadCollectionIcons() {
    auto add = [this](const std::string& name) {
        // Sets and items may share a picture, which is then loaded once. The list is not emptied
        // on a reload, so names already there keep their sprite and only new ones are loaded. A
        // picture that was missing is not added and is tried again next time.
        if (!name.empty() && !collectionsIconAssociationList.Exists(name)) {
            if (auto sprite = LoadSprite(name)) {
                collectionsIconAssociationList.Add(name, sprite);
            }
        }
    };
    for (const auto& set : appDataCollectibles) {
        add(set.set_image);
        for (const auto& item : set.items) {
            add(item.item_image);
        }
    }
}

void MetaProgression::LoadAvatarLists() {
    // The lists are filled once per run: their unlocked marks live in memory
    // and must outlast a second model object.
    auto& foregrounds = UserDataManager::AvatarForegrounds();
    auto& backgrounds = UserDataManager::AvatarBackgrounds();
    // One filled list is enough to count both as loaded.
    if (!foregrounds.empty() || !backgrounds.empty()) {
        return;
    }
    std::string error;
    auto document = engine::json::Parse(ReadDocument(avatarData), &error);
    if (!document || !document->is_object()) {
        throw std::runtime_error("The avatar document could not be read: " + error);
    }
    auto fill = [&](const char* key, std::vector<UserDataManager::UnlockableAvatarElement>& list) {
        auto read =
            engine::json::FromJson<std::vector<AvatarEntry>>(document->value(key, engine::json::Json()));
        if (!read.Ok()) {
            throw std::runtime_error("The avatar list \"" + std::string(key) +
                                     "\" could not be read: " + read.error);
        }
        // An absent value counts as an empty list.
        for (const auto& entry : read.value.value_or(std::vector<AvatarEntry>{})) {
            // An entry whose picture is missing keeps its place, with a null sprite.
            list.push_back({LoadSprite(entry.sprite), entry.unlocked});
        }
    };
    fill("foreground", foregrounds);
    fill("background", backgrounds);
}

namespace {

// The progress rules' view of the single progression model.
struct ProgressionModel : IProgressionModel {
    // Instance() is asked on each call rather than kept, so the link follows the latest model and
    // answers with nothing while there is none.
    std::optional<AchievementInfo> GetAchievement(const std::string& id) override {
        const Achievement* a =
            MetaProgression::Instance() ? MetaProgression::Instance()->GetAchievement(id) : nullptr;
        return a ? std::optional(ToInfo(*a)) : std::nullopt;
    }
    std::vector<ChallengeInfo> AllChallenges() override {
        std::vector<ChallengeInfo> all;
        if (MetaProgression::Instance()) {
            for (const auto& c : MetaProgression::Instance()->appDataChallenges) {
                all.push_back(ToInfo(c));
            }
        }
        return all;
    }
    std::optional<ChallengeInfo> CurrentChallenge() override {
        GameManager* manager = GameManager::Instance();
        // Needs the manager, a chosen id and a model; an id that the loaded list does not hold
        // also gives no challenge.
        const Challenge* current = manager && manager->currentChallenge && MetaProgression::Instance()
                                       ? MetaProgression::Instance()->GetChallenge(*manager->currentChallenge)
                                       : nullptr;
        return current ? std::optional(ToInfo(*current)) : std::nullopt;
    }
    std::optional<int> TotalItemsNeeded(const std::string& setId) override {
        const Collection* set =
            MetaProgression::Instance() ? MetaProgression::Instance()->GetCollectibleSetById(setId) : nullptr;
        // An unknown set gives no value, which differs from the 0 of a set without items.
        return set ? std::optional(set->GetTotalItemsNeeded()) : std::nullopt;
    }
    void QueueUIAchievementNotification(const std::string& id) override {
        if (MetaProgression* model = MetaProgression::Instance()) {
            // An unknown id becomes a null pointer here, which the queue ignores.
            model->QueueUIAchievementNotification(model->GetAchievement(id));
        }
    }
    void SetChallengeCompleteNotification(const ChallengeInfo& challenge) override {
        if (MetaProgression* model = MetaProgression::Instance()) {
            // The rules hand over their reduced copy, so the full record is found again by its id.
            model->SetChallengeCompleteNotification(model->GetChallenge(challenge.id));
        }
    }
    void UnlockAllEarnedBadges() override {
        if (MetaProgression* model = MetaProgression::Instance()) {
            model->UnlockAllEarnedBadges();
        }
    }
    void InitializeData() override {
        if (MetaProgression* model = MetaProgression::Instance()) {
            model->InitializeData();
        }
    }
};

// The app core's windows show the waiting pop-ups through this when they close.
struct ProgressionNotifications : IProgressionNotifications {
    void ShowNotifications() override {
        if (MetaProgression* model = MetaProgression::Instance()) {
            model->ShowNotifications();
        }
    }
};

} // namespace

// Neither linked object holds state or a pointer to this model, so a later model can simply link
// new ones.
void MetaProgression::LinkProgressRules() {
    Link<IProgressionModel>::Use(std::make_shared<ProgressionModel>());
    Link<IProgressionNotifications>::Use(std::make_shared<ProgressionNotifications>());
}

// Clears the instance and both links; the avatar lists belong to UserDataManager and are not
// touched.
void MetaProgression::ResetForTests() {
    instance_ = {};
    Link<IProgressionModel>::Reset();
    Link<IProgressionNotifications>::Reset();
}

// For the methods that record progress: having no kid is logged as an error. Methods that can do
// without a kid ask UserDataManager directly and stay quiet.
PlayerProgress* MetaProgression::Progress() {
    PlayerProgress* progress = UserDataManager::CurrentKidProgress();
    if (!progress) {
        engine::Log::Error("MetaProgression: there is no current kid; the progress is not recorded");
    }
    return progress;
}

std::string MetaProgression::TranslateStoryId(const std::string& storyId) {
    // The namespace is needed: without it the name would find this method and call itself without
    // end.
    return marivel::TranslateStoryId(storyId);
}

// Lookups

const Challenge* MetaProgression::GetChallenge(const std::string& id) const {
    // The first match wins. The result points into appDataChallenges and is no longer valid once
    // InitializeData replaces the list, so anything kept for longer should be the id. The same
    // holds for the other lookups and their lists.
    for (const auto& c : appDataChallenges) {
        if (c.id == id) {
            return &c;
        }
    }
    return nullptr;
}

std::vector<const Challenge*> MetaProgression::GetAllChallenges() const {
    std::vector<const Challenge*> all;
    for (const auto& c : appDataChallenges) {
        all.push_back(&c);
    }
    return all;
}

// Follows the order of the document: with A, B and C, the next after B is C, and C has none. The
// challenge named by lastChallengeShofarId ends the chain wherever it stands in the list. Records
// are matched by id, so a pointer to a copy works too.
const Challenge* MetaProgression::GetNextChallenge(const Challenge* current) const {
    if (!current || current->id == lastChallengeShofarId) {
        return nullptr;
    }
    for (std::size_t i = 0; i < appDataChallenges.size(); ++i) {
        if (appDataChallenges[i].id == current->id) {
            return i + 1 < appDataChallenges.size() ? &appDataChallenges[i + 1] : nullptr;
        }
    }
    return nullptr;
}

const Achievement* MetaProgression::GetAchievement(const std::string& id) const {
    for (const auto& a : appDataAchievements) {
        if (a.achievement_id == id) {
            return &a;
        }
    }
    return nullptr;
}

// Gives only the first achievement with that event name, while StoryComplete advances each one
// that matches. The id is compared as given, without the translation that StoryComplete applies
// first.
const Achievement* MetaProgression::GetAchievementForStoryId(const std::string& storyId) const {
    for (const auto& a : appDataAchievements) {
        if (a.event_name == storyId) {
            return &a;
        }
    }
    return nullptr;
}

std::vector<const Collection*> MetaProgression::GetAllCollections() const {
    std::vector<const Collection*> all;
    for (const auto& c : appDataCollectibles) {
        all.push_back(&c);
    }
    return all;
}

const Collection* MetaProgression::GetCollectibleSetById(const std::string& setId) const {
    for (const auto& c : appDataCollectibles) {
        if (c.set_id == setId) {
            return &c;
        }
    }
    return nullptr;
}

const Collection::Item* MetaProgression::GetCollectibleItemByKey(const Collection::CollectionKey& key) const {
    const Collection* set = GetCollectibleSetById(key.setId());
    // An unknown set and an unknown item both give null.
    return set ? set->GetItem(key.itemId()) : nullptr;
}

std::shared_ptr<engine::Sprite> MetaProgression::GetCollectionIcon(const std::string& name) const {
    std::shared_ptr<engine::Sprite> sprite;
    collectionsIconAssociationList.TryGetValue(name, sprite);
    return sprite;
}

// Current challenge

void MetaProgression::SetCurrentChallenge(const Challenge* challenge, const std::string& challengeStoryId) {
    // An empty story id is only logged; the challenge is still set below.
    if (challengeStoryId.empty()) {
        engine::Log::Error(
            "SetCurrentChallenge storyID is '', bad scriptable object data, making it impossible "
            "to complete the challenge");
    }
    if (GameManager* manager = GameManager::Instance()) {
        // The id is stored instead of the pointer, so it stays usable after the lists are
        // reloaded. A null challenge clears the choice.
        manager->currentChallenge = challenge ? std::optional(challenge->id) : std::nullopt;
        manager->currentChallengeStoryId = challengeStoryId;
    }
}

const Challenge* MetaProgression::CurrentChallenge() {
    GameManager* manager = GameManager::Instance();
    MetaProgression* model = Instance();
    return manager && manager->currentChallenge && model ? model->GetChallenge(*manager->currentChallenge)
                                                         : nullptr;
}

bool MetaProgression::IsCurrentChallengeComplete() const {
    GameManager* manager = GameManager::Instance();
    PlayerProgress* progress = UserDataManager::CurrentKidProgress();
    const Challenge* current =
        manager && manager->currentChallenge ? GetChallenge(*manager->currentChallenge) : nullptr;
    // Without a challenge or a kid the answer is a plain false, with no error logged.
    if (!current || !progress) {
        return false;
    }
    return progress->IsChallengeComplete(ToInfo(*current));
}

void MetaProgression::CancelCurrentChallenge() {
    if (GameManager* manager = GameManager::Instance()) {
        manager->ClearStoryAndChallenge();
    }
}

// Rules

void MetaProgression::StoryEnded(int storyID, StoryState storyState) {
    // Other ways for a story to end record nothing.
    if (storyState == StoryState::Complete) {
        StoryComplete(storyID);
    }
}

void MetaProgression::StoryComplete(int storyNumber) {
    StoryComplete(StoryId(storyNumber).Key());
}

void MetaProgression::StoryComplete(const std::string& storyId) {
    PlayerProgress* progress = Progress();
    if (!progress) {
        return;
    }
    // The translated id is used from here on: for the read mark, for matching event names and for
    // the server.
    const std::string id = TranslateStoryId(storyId);
    progress->SetStoryRead(id);
    for (const auto& achievement : appDataAchievements) {
        if (achievement.event_name != id) {
            continue;
        }
        // The result decides whether an award is announced; progress that returns false is
        // recorded without a pop-up or a server call.
        if (progress->RecordAchievementProgress(ToInfo(achievement), 1)) {
            QueueUIAchievementNotification(&achievement);
            // Looked up after the recording above, so the stars sent include this story's step;
            // without a record 0 is sent.
            const AchievementProgress* record = progress->GetAchievementProgress(achievement.achievement_id);
            UserDataManager::ServerEarnAchievement(achievement.achievement_id, record ? record->stars : 0);
        }
    }
    progress->HandleSpecialAchievements();
    // Raised once, after the story and special achievements are handled, so that listeners do not
    // see a half-updated state.
    playerProgressUpdated.Invoke();
    UserDataManager::ServerUpdateStory(id);
    UserDataManager::Serialize();
}

void MetaProgression::TriviaQuestionAnswered(const std::string& questionId) {
    PlayerProgress* progress = Progress();
    if (!progress) {
        return;
    }
    bool known = std::any_of(progress->Questions.begin(), progress->Questions.end(),
                             [&](const QuestionProgress& q) { return q.id == questionId; });
    // A question counts once: a repeated answer returns before anything is recorded, awarded or
    // saved.
    if (known) {
        return;
    }
    // Recorded before the achievements are worked out, so that they can take this answer into
    // account.
    UserDataManager::RecordAnsweredQuestion(questionId);
    // Queues the award pop-ups of the answer achievements and raises
    // playerProgressUpdated.
    progress->HandleQuestionAchievements(true);
    UserDataManager::Serialize();
}

std::vector<Collection::CollectionKey> MetaProgression::GetPossibleItemsToCollect() const {
    std::vector<Collection::CollectionKey> keys;
    const PlayerProgress* progress = UserDataManager::CurrentKidProgress();
    for (const auto& set : appDataCollectibles) {
        for (const auto& item : set.items) {
            int have = progress ? progress->NumberCollected(set.set_id, item.item_id) : 0;
            // Adds the key once per missing piece, which weights the later draw. An item needing 3
            // pieces with 1 collected is listed twice, one lacking a single piece once, so the
            // first fills two of three places. An item with enough pieces adds nothing, and
            // without a kid each piece counts as missing.
            for (int missing = item.pieces - have; missing > 0; --missing) {
                keys.emplace_back(set.set_id, item.item_id);
            }
        }
    }
    return keys;
}

std::optional<Collection::CollectionKey> MetaProgression::CollectGemAsRandomCollectible() {
    auto keys = GetPossibleItemsToCollect();
    if (keys.empty()) {
        return std::nullopt;
    }
    // The list is not empty here. The index relies on Range leaving out its upper bound: for 3
    // keys it must stay within 0 to 2.
    Collection::CollectionKey key = keys[engine::Random::Range(0, static_cast<int>(keys.size()))];
    CollectItem(key.setId(), key.itemId(), GameManager::CurrentStoryID());
    return key;
}

void MetaProgression::CollectItem(const std::string& setId, const std::string& itemId,
                                  const std::string& storyId) {
    PlayerProgress* progress = Progress();
    if (!progress) {
        return;
    }
    progress->RecordCollectible(setId, itemId, storyId, 1);
    UserDataManager::ServerUpdateCollectible(setId, itemId, storyId);
    // Asked after the piece is recorded, so the piece that fills the set is counted.
    if (progress->IsCollectionComplete(setId)) {
        HandleSpecialCollectionSetAchievements(setId);
    }
    playerProgressUpdated.Invoke();
    // A found gem is written at once, so closing the app mid-story keeps it.
    UserDataManager::SaveProgress();
}

// The set's id is not used: whichever set was completed adds one step to the same achievement. If
// the documents do not define that achievement, nothing happens.
void MetaProgression::HandleSpecialCollectionSetAchievements(const std::string&) {
    PlayerProgress* progress = Progress();
    const Achievement* explorer = GetAchievement("ach_explorer");
    if (!progress || !explorer) {
        return;
    }
    if (progress->GetOrNewAchievementProgress(ToInfo(*explorer)).AddProgress(1)) {
        QueueUIAchievementNotification(explorer);
    }
}

std::optional<MetaProgression::CollectedItemInfo>
MetaProgression::GetCollectedItemInfo(const std::optional<Collection::CollectionKey>& key) const {
    // Takes the optional result of CollectGemAsRandomCollectible as it is, so callers need not
    // check it first.
    if (!key) {
        return std::nullopt;
    }
    const Collection* set = GetCollectibleSetById(key->setId());
    const Collection::Item* item = set ? set->GetItem(key->itemId()) : nullptr;
    if (!item) {
        return std::nullopt;
    }
    const PlayerProgress* progress = UserDataManager::CurrentKidProgress();
    // When called after collecting, as DazidGem does, the count already includes the new piece.
    int have = progress ? progress->NumberCollected(key->setId(), key->itemId()) : 0;
    // The localizers get entry paths under "app/", so an item_name of "ruby" becomes "app/ruby".
    // With 2 of 3 pieces the text reads "2/3". The icon may be null if its picture could not be
    // loaded.
    return CollectedItemInfo{"app/" + item->item_name, "app/" + set->set_passage,
                             GetCollectionIcon(item->item_image),
                             std::to_string(have) + "/" + std::to_string(item->pieces)};
}

void MetaProgression::UnlockAllEarnedBadges() const {
    PlayerProgress* progress = UserDataManager::CurrentKidProgress();
    if (!progress) {
        return;
    }
    // Starts from the kid's saved records, so a completed challenge that the documents no longer
    // hold is passed over.
    for (const auto& record : progress->Challenges) {
        if (!record.IsComplete()) {
            continue;
        }
        if (const Challenge* challenge = GetChallenge(record.id)) {
            UserDataManager::UnlockAvatarForegroundSprite(challenge->badgeSpriteName());
        }
    }
}

// Notifications

void MetaProgression::QueueUIAchievementNotification(const Achievement* achievement) {
    // Null is ignored, so the result of a lookup can be passed straight in.
    if (achievement) {
        achievementUINotificationQueue.push_back(achievement);
    }
}

void MetaProgression::SetChallengeCompleteNotification(const Challenge* challenge) {
    // The last challenge gets no announcement through this path.
    if (!challenge || challenge->id == lastChallengeShofarId) {
        return;
    }
    engine::Log::Info(
        Constants::Tag(Constants::Colors::Important, "Setting Notification " + challenge->ToString()));
    if (GameManager* manager = GameManager::Instance()) {
        // There is room for one id only, so a newer completion replaces one still waiting.
        manager->challengeNotification = challenge->id;
    }
}

void MetaProgression::ShowNotifications() {
    GameManager* manager = GameManager::Instance();
    // A waiting challenge announcement takes precedence, and the queued awards are then dropped
    // without being shown. Otherwise one award is shown per call.
    if (manager && manager->challengeNotification) {
        ShowChallengeCompleteNotification();
        achievementUINotificationQueue.clear();
        // Cleared only after the announcement, which reads the id from here; without the reset the
        // next call would announce it again.
        manager->challengeNotification.reset();
    } else {
        ShowNextUIAchievementNotification();
    }
}

void MetaProgression::ShowChallengeCompleteNotification() {
    GameManager* manager = GameManager::Instance();
    if (!manager || !manager->challengeNotification) {
        return;
    }
    Link<IAwardWindows>::Get().ShowChallengeCompleteAnnouncement(*manager->challengeNotification);
}

void MetaProgression::ShowNextUIAchievementNotification() {
    if (achievementUINotificationQueue.empty()) {
        return;
    }
    // The entry leaves the queue before its pop-up opens, so the request made when that closes
    // gets the following award and not this one again. The pointer stays usable because it refers
    // to the achievement list, not to the queue.
    const Achievement* next = achievementUINotificationQueue.front();
    achievementUINotificationQueue.erase(achievementUINotificationQueue.begin());
    // The award pop-up asks for the next one when it closes.
    Link<IAwardWindows>::Get().ShowAwardComplete(next->achievement_name);
}

} // namespace marivel

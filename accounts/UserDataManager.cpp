/*
 * Keeps the process-wide user state (settings, kids, account, start-up record, avatar lists)
 * behind mostly static functions. One lazily created instance owns a UserData, which ExecuteInit
 * builds; until then Data() is null, and the functions that use it fall back to a default or skip
 * the stored state. Changes are made in memory first and then written through UserData, and those
 * the server must know about are also handed to ServerMessageQueue. ExecuteInit loads and picks a
 * current kid without telling anyone; ExecuteLateInit then subscribes to token updates and
 * announces the result. The avatar lists live outside the instance and are indexed by position.
 */
#include "accounts/UserDataManager.h"

#include "accounts/FacebookManager.h"
#include "accounts/IMapMenu.h"
#include "accounts/ServerMessageQueue.h"
#include "accounts/api/APIRequest.h"
#include "accounts/api/ApiManager.h"
#include "accounts/legacy/DataMigrator.h"
#include "accounts/progress/IProgressionModel.h"
#include "core/Constants.h"
#include "core/LocalizationManager.h"
#include "core/ProgressNotifications.h"
#include "engine/core/Log.h"
#include "engine/render/Picture.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/storage/DataFolder.h"

#include <algorithm>
#include <set>

namespace marivel {

namespace {

// Returns the pointer itself by reference, so Instance() can fill it, ResetForTests() can empty it
// and Data() can look without creating anything.
std::unique_ptr<UserDataManager>& InstanceSlot() {
    static std::unique_ptr<UserDataManager> instance;
    return instance;
}

// Accepts null so that SetCurrentKid can log its argument before checking it.
std::string KidText(const Kid* kid) {
    return kid ? kid->ToString() : std::string();
}

void RaiseProgressUpdated() {
    ProgressNotifications::playerProgressUpdated.Invoke();
}

// Without a kid the id 0 is only a filler; the false beside it says that there is none.
void SetProfileButton(const Kid* kid) {
    Link<IMapMenu>::Get().SetProfileButton(kid ? kid->id : 0, kid != nullptr);
}

// The profile file's name inside the data folder: LocalProfileData/<id or Default>/<name>.<ext>.
std::string ProfileRelativeName(const std::string& name, const std::string& ext) {
    // The current kid is read at each call. With kid 42, name "photo" and ext "png" give
    // LocalProfileData/42/photo.png; the same name leads to another folder once the current kid
    // changes or takes a new id.
    Kid* kid = UserDataManager::CurrentKid();
    std::string folder = kid ? std::to_string(kid->id) : std::string(UserDataManager::DefaultProfileFolder);
    return std::string(UserDataManager::ProfileDataFolder) + "/" + folder + "/" + name + "." + ext;
}

void LogSaved(const std::string& name, const std::filesystem::path& path) {
    engine::Log::Info("Successfully saved file \"" + name + "\" to \"" + path.string() + "\"");
}

void LogLoaded(const std::string& name, const std::filesystem::path& path) {
    engine::Log::Info("Successfully loaded file \"" + name + "\" from \"" + path.string() + "\"");
}

// The full path is fetched first because that step checks the name and creates the folder. The
// write itself goes through the relative name, and the path then serves only the log lines.
bool WriteProfileFile(const std::string& name, const std::string& ext, std::string_view contents) {
    std::filesystem::path path = UserDataManager::GetProfileSaveDataPath(name, ext);
    if (path.empty()) {
        return false;
    }
    std::string error;
    if (!engine::DataFolder::Current().Write(ProfileRelativeName(name, ext), contents, &error)) {
        engine::Log::Error("UserDataManager: cannot save " + path.string() + ": " + error);
        return false;
    }
    LogSaved(name, path);
    return true;
}

// A refused name and a failed read both end as nullopt with an error logged, so callers cannot
// tell them apart. Use Exists first where a missing file is normal.
std::optional<std::string> ReadProfileFile(const std::string& name, const std::string& ext) {
    std::filesystem::path path = UserDataManager::GetProfileSaveDataPath(name, ext);
    if (path.empty()) {
        return std::nullopt;
    }
    engine::FileReadResult read = engine::DataFolder::Current().Read(ProfileRelativeName(name, ext));
    if (!read.Ok()) {
        engine::Log::Error("UserDataManager: cannot load " + path.string() + ": " + read.error);
        return std::nullopt;
    }
    LogLoaded(name, path);
    // The contents are a member of a local, which a plain return would copy; the move avoids that.
    return std::move(read.contents);
}

// The unknown avatar indices already logged in this run.
std::set<std::string>& ReportedAvatarIndices() {
    static std::set<std::string> reported;
    return reported;
}

// Only an index outside the list leads to the placeholder; an element inside it returns its sprite
// as stored, even when that is null. With 12 elements, 0 to 11 are valid, while -1 and 12 are not.
// The text in `which` keeps the same unknown number in the two lists apart, as in "badge 12" and
// "colour 12".
std::shared_ptr<engine::Sprite> ById(std::vector<UserDataManager::UnlockableAvatarElement>& list, int index,
                                     const char* which) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        // A kid from the server may carry any index: it gets the placeholder picture, and each
        // unknown index is logged once, not at every redraw.
        const std::string key = std::string(which) + " " + std::to_string(index);
        // insert() reports true in `second` only when the key was not in the set yet, which limits
        // the warning to the first time.
        if (ReportedAvatarIndices().insert(key).second) {
            engine::Log::Warning("UserDataManager: no avatar " + key + " (the list holds " +
                                 std::to_string(list.size()) + "); the placeholder is shown");
        }
        return UserDataManager::AvatarPlaceholder();
    }
    return list[static_cast<std::size_t>(index)].sprite;
}

// The first element with a matching sprite name wins, and elements without a sprite are skipped.
// Unlike ById, an unknown name gives null, so callers must check.
std::shared_ptr<engine::Sprite> ByName(std::vector<UserDataManager::UnlockableAvatarElement>& list,
                                       const std::string& name) {
    for (auto& element : list) {
        if (element.sprite && element.sprite->name() == name) {
            return element.sprite;
        }
    }
    return nullptr;
}

// Does not stop at the first match: every element whose sprite has this name is unlocked. An
// unknown name changes nothing and is not logged.
void UnlockByName(std::vector<UserDataManager::UnlockableAvatarElement>& list, const std::string& name) {
    for (auto& element : list) {
        if (element.sprite && element.sprite->name() == name) {
            element.unlocked = true;
        }
    }
}

// An index outside the list is ignored silently, since there is nothing to unlock.
void UnlockByIndex(std::vector<UserDataManager::UnlockableAvatarElement>& list, int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < list.size()) {
        list[static_cast<std::size_t>(index)].unlocked = true;
    }
}

} // namespace

// ---- Instance and start-up -------------------------------------------------------------------

UserDataManager& UserDataManager::Instance() {
    // Creating the instance here does not load the user data, so Data() can still be null after
    // this call. The check and the creation are not locked against other threads.
    auto& slot = InstanceSlot();
    if (!slot) {
        slot = std::make_unique<UserDataManager>();
    }
    return *slot;
}

// The subscription goes first because its callback holds a pointer to the instance about to be
// destroyed. The rest is static state that outlives the instance and would otherwise leak from one
// test into the next.
void UserDataManager::ResetForTests() {
    auto& slot = InstanceSlot();
    if (slot && slot->tokenSubscription_) {
        ApiManager::EventTokenUpdated.Unsubscribe(slot->tokenSubscription_);
    }
    slot.reset();
    EventNarrationEnabledChanged.Clear();
    EventBackgroundMusicEnabledChanged.Clear();
    AvatarForegrounds().clear();
    AvatarBackgrounds().clear();
    ReportedAvatarIndices().clear();
    APIRequest::tokenResponse.reset();
    DataMigrator::ResetForTests();
}

// Never creates the instance. Null means either that there is none or that ExecuteInit has not run
// on it, and callers treat both alike.
UserData* UserDataManager::Data() {
    auto& slot = InstanceSlot();
    return slot ? slot->userData.get() : nullptr;
}

// The order matters. The store is read after the migrator has run, so memory holds what the
// migration left behind; the language comes from the settings just read, and the kid choice needs
// both the kids and the account.
void UserDataManager::ExecuteInit(void*) {
    userData = std::make_unique<UserData>(std::make_shared<StoreFile>());
    DataMigrator::InitializeAndMigrateSettings();
    userData->FillFromDataStore();
    LocalizationManager::Init(userData->LanguageID());
    ChooseCurrentKidAtStartup();
    LoadStartupAnalytics();
}

// Signed in, the last used kid is preferred, then the first of two or more. With an account whose
// last used kid is 7 and a list of 3 and 9, kid 3 becomes current and is saved as the last used
// one. A lone kid that was not the last used is left to SetOrCreateOfflineKid, which picks it as
// well.
void UserDataManager::ChooseCurrentKidAtStartup() {
    if (HasAccount()) {
        if (KidPtr last = GetKidById(userData->account->lastUsedKidId)) {
            SetCurrentKidData(last);
        } else if (userData->kids && userData->kids->size() >= 2) {
            SetCurrentKidData(userData->kids->front());
        }
    }
    if (!userData->currentKid) {
        SetOrCreateOfflineKid();
    }
}

void UserDataManager::LoadStartupAnalytics() {
    // When no record can be fetched, a default one takes its place, so the getters below have
    // something to return.
    startupAnalytics = startupFiles_.FetchObjectFile<StartupAnalyticsData>(StoreFile::StartupFile, true)
                           .value_or(StartupAnalyticsData{});
}

// Running this again first drops the earlier subscription, so one token update is not handled
// twice.
void UserDataManager::ExecuteLateInit(void*) {
    ApiManager::CheckTokenExpiration();
    if (tokenSubscription_) {
        ApiManager::EventTokenUpdated.Unsubscribe(tokenSubscription_);
    }
    tokenSubscription_ = ApiManager::EventTokenUpdated.Subscribe(
        [this](HalvernTokenResponse token) { OnProfileSecretUpdated(token); });
    // The start-up choice only stored the kid. Going through SetCurrentKid adds what was left out:
    // resetting the progression model, setting the profile button and notifying listeners.
    if (HasAccount()) {
        SetCurrentKid(userData->currentKid);
    }
    RaiseProgressUpdated();
}

// ---- Settings --------------------------------------------------------------------------------

bool UserDataManager::IsNarrationEnabled() {
    // The settings store a mute flag, so the value is inverted here and in the setter. Before the
    // data is loaded narration counts as on.
    UserData* data = Data();
    return data ? !data->Settings().effects_mute : true;
}

// Listeners are told after the setting is stored, so one that asks IsNarrationEnabled gets the new
// value. The event is raised even when the value did not change or no data is loaded.
void UserDataManager::SetNarrationEnabled(bool value) {
    if (UserData* data = Data()) {
        data->Settings().effects_mute = !value;
        data->SerializeSettings();
    }
    EventNarrationEnabledChanged.Invoke(value);
}

bool UserDataManager::IsBackgroundMusicEnabled() {
    UserData* data = Data();
    return data ? !data->Settings().music_mute : true;
}

// Follows the narration setter with its own flag and event, including the notification without
// loaded data.
void UserDataManager::SetBackgroundMusicEnabled(bool value) {
    if (UserData* data = Data()) {
        data->Settings().music_mute = !value;
        data->SerializeSettings();
    }
    EventBackgroundMusicEnabledChanged.Invoke(value);
}

// Inverted as well: the stored flag says whether to show the banner. Without loaded data the
// banner counts as hidden.
bool UserDataManager::HideIntroBanner() {
    UserData* data = Data();
    return data ? !data->Settings().show_splash_screen : true;
}

void UserDataManager::SetHideIntroBanner(bool value) {
    if (UserData* data = Data()) {
        data->Settings().show_splash_screen = !value;
        data->SerializeSettings();
    }
}

// The language switches even when no data is loaded, but then it is not saved. The map is
// refreshed last, once LocalizationManager has the new language.
void UserDataManager::SetLanguage(Languages language) {
    if (UserData* data = Data()) {
        data->SetLanguageID(language);
        data->SerializeSettings();
    }
    LocalizationManager::SetLanguage(language);
    Link<IMapMenu>::Get().DisplayCorrectMapOrientation();
}

// ---- Kids ------------------------------------------------------------------------------------

Kid* UserDataManager::CurrentKid() {
    // The pointer is borrowed from the shared KidPtr. Do not keep it across a kid change, a
    // removal or a log-out; hold a KidPtr instead.
    UserData* data = Data();
    return data ? data->currentKid.get() : nullptr;
}

PlayerProgress* UserDataManager::CurrentKidProgress() {
    UserData* data = Data();
    return data ? data->GetCurrentKidProgress() : nullptr;
}

// Compares the id the kid holds now, so a device id stops matching once the kid takes its server
// id. Each entry is dereferenced, so the list must not contain null.
KidPtr UserDataManager::GetKidById(int id) {
    UserData* data = Data();
    if (!data || !data->kids) {
        return nullptr;
    }
    for (const KidPtr& kid : *data->kids) {
        if (kid->id == id) {
            return kid;
        }
    }
    return nullptr;
}

// Names need not be unique: the first exact match is returned, and kids without a name are
// skipped.
KidPtr UserDataManager::GetKidByName(const std::string& name) {
    UserData* data = Data();
    if (!data || !data->kids) {
        return nullptr;
    }
    for (const KidPtr& kid : *data->kids) {
        if (kid->name && *kid->name == name) {
            return kid;
        }
    }
    return nullptr;
}

// A null kid is logged and otherwise ignored, so the current kid stays. Listeners hear of progress
// twice: once from the clearing step, while the old kid is still current, and once at the end with
// the new kid in place. The button is set after the clearing because that step blanks it.
void UserDataManager::SetCurrentKid(const KidPtr& kid) {
    engine::Log::Info("Setting Kid to: " + KidText(kid.get()));
    if (!kid) {
        return;
    }
    ClearUserProgressFromMemory();
    SetCurrentKidData(kid);
    SetProfileButton(kid.get());
    RaiseProgressUpdated();
}

// Only stores the choice, with no model reset, button or notification; SetCurrentKid adds those.
// Signed in, the account is rewritten at once so that the next start finds this kid.
void UserDataManager::SetCurrentKidData(const KidPtr& kid) {
    UserData* data = Data();
    if (!kid || !data) {
        return;
    }
    data->currentKid = kid;
    if (data->account) {
        data->account->lastUsedKidId = kid->id;
        data->SerializeAccount();
    }
}

// Resets the progression model and the button, not the kid: the current kid and its stored
// progress stay as they are.
void UserDataManager::ClearUserProgressFromMemory() {
    Link<IProgressionModel>::Get().InitializeData();
    RaiseProgressUpdated();
    SetProfileButton(nullptr);
}

void UserDataManager::SetDefaultProfile() {
    UserData* data = Data();
    if (data && data->kids && !data->kids->empty()) {
        SetCurrentProfile(data->kids->front());
    }
}

// The second button call uses the kid that is really current, so after a null argument the button
// still belongs to the kid that stayed.
void UserDataManager::SetCurrentProfile(const KidPtr& kid) {
    SetCurrentKid(kid);
    SetProfileButton(CurrentKid());
}

// A single existing kid is reused, whether it is a device kid or not. An empty list gets a new
// kid, which is not written to disk here, so callers that need it kept must save the progress.
void UserDataManager::SetOrCreateOfflineKid() {
    UserData* data = Data();
    if (!data) {
        return;
    }
    if (!data->kids) {
        data->kids = KidList{};
    }
    if (data->kids->size() == 1) {
        SetCurrentKidData(data->kids->front());
        return;
    }
    auto kid = std::make_shared<Kid>();
    // The id is taken before the kid joins the list, because GetNextKidId scans that list. With no
    // negative id in use it is -1; if a queued message still uses -3, it is -4.
    kid->id = data->GetNextKidId();
    data->kids->push_back(kid);
    SetCurrentKidData(kid);
}

// The kid is taken by value so that the coroutine keeps it alive over the frame it waits.
// UpdateKid and RemoveKid below work the same way around their own Now functions.
engine::Routine<> UserDataManager::CreateNewKid(KidPtr kid) {
    co_await engine::NextFrame{};
    CreateNewKidNow(kid);
}

engine::Routine<> UserDataManager::UpdateKid(KidPtr kid) {
    co_await engine::NextFrame{};
    UpdateKidNow(kid);
}

engine::Routine<> UserDataManager::RemoveKid(KidPtr kid) {
    co_await engine::NextFrame{};
    RemoveKidNow(kid);
}

void UserDataManager::CreateNewKidNow(const KidPtr& kid) {
    UserData* data = Data();
    if (!kid || !data) {
        return;
    }
    // The kid chooser adds the kid before the editor opens; one made elsewhere joins the list
    // here so that it is saved.
    if (!data->kids) {
        data->kids = KidList{};
    }
    // Compares pointers, not ids: the same object is not added twice, but another object with an
    // equal id would be.
    if (std::find(data->kids->begin(), data->kids->end(), kid) == data->kids->end()) {
        data->kids->push_back(kid);
    }
    // Set before the save below so that the file records it. While the state is Sent, UpdateKidNow
    // saves edits locally but queues no update.
    kid->serverState = ServerState::Sent;
    SetCurrentKid(kid);
    // Queued with or without an account; the queue keeps it until it can be sent.
    ServerMessageQueue::AddKid(*kid);
    data->SerializeProgress();
}

// The local save comes first and happens in every state. Only a Received kid gets a server update,
// and a negative id contradicts that state, so such a kid is logged and not queued.
void UserDataManager::UpdateKidNow(const KidPtr& kid) {
    UserData* data = Data();
    if (!kid || !data) {
        return;
    }
    engine::Log::Info("Updating kid " + kid->ToString());
    data->SerializeProgress();
    if (kid->serverState != ServerState::Received) {
        return;
    }
    if (kid->id < 0) {
        engine::Log::Error("Trying to UpdateKid with " + std::to_string(kid->id) +
                           ". This should never happen. Something is wrong with ServerStates on kids.");
        return;
    }
    ServerMessageQueue::UpdateKid(*kid);
}

void UserDataManager::RemoveKidNow(const KidPtr& kid) {
    UserData* data = Data();
    if (!kid || !data) {
        return;
    }
    if (data->account) {
        // Keyed by name, so removing a second kid of the same name replaces the id noted for the
        // first.
        data->account->previouslyDeletedKids[kid->name.value_or("")] = kid->id;
        data->SerializeAccount();
    }
    if (data->kids) {
        data->kids->erase(std::remove(data->kids->begin(), data->kids->end(), kid), data->kids->end());
    }
    data->SerializeProgress();
    ServerMessageQueue::RemoveKid(*kid);
    // Removing a kid that is not current needs no replacement, so the progression model and the
    // button are left alone.
    if (data->currentKid != kid) {
        return;
    }
    // The removed kid must not stay current: the first remaining kid takes its place, else a new
    // device kid, with the usual effects of a kid change.
    KidPtr next;
    if (data->kids && !data->kids->empty()) {
        next = data->kids->front();
    } else {
        // The list is empty here, so the helper below adds a fresh kid. RemoveKid has already
        // dropped the old kid's messages, so if the only kid was -1 and nothing else is queued,
        // the new one is -1 again.
        data->currentKid.reset();
        SetOrCreateOfflineKid();
        next = data->currentKid;
        // SetOrCreateOfflineKid does not write the list, and the earlier save was made before this
        // kid existed.
        data->SerializeProgress();
    }
    SetCurrentKid(next);
}

// ---- Account ---------------------------------------------------------------------------------

bool UserDataManager::HasAccount() {
    UserData* data = Data();
    return data && data->account.has_value();
}

// Holding a token counts as verified even when the account's own flag is false. Signed out, the
// answer is false.
bool UserDataManager::IsEmailVerified() {
    UserData* data = Data();
    if (!data || !data->account) {
        return false;
    }
    return data->account->token.has_value() || data->account->isEmailVerified;
}

// A token that arrives while no account is set creates one, and from then on HasAccount() is true
// and the Server functions below queue messages.
void UserDataManager::OnProfileSecretUpdated(const HalvernTokenResponse& token) {
    if (!userData) {
        return;
    }
    if (!userData->account) {
        userData->account = Account{};
    }
    userData->account->token = token;
    // The result is not checked because SerializeAccount compares the kept token with this one,
    // tries to store it again if they differ, and does not write the account when that fails too.
    StoreFile::StoreToken(token);
    userData->account->validToken = true;
    userData->SerializeAccount();
}

// Creates the account when there is none, which by itself makes HasAccount() true. The email
// address also serves as the user name.
void UserDataManager::SetAndSaveAccountInfo(const std::string& email, const std::string& firstName,
                                            const std::string& lastName) {
    UserData* data = Data();
    if (!data) {
        return;
    }
    if (!data->account) {
        data->account = Account{};
    }
    data->account->emailAddress = email;
    data->account->username = email;
    data->account->firstname = firstName;
    data->account->lastname = lastName;
    data->SerializeAccount();
}

// Changes the address of an existing account only; the user name keeps its old value, and signed
// out nothing happens.
void UserDataManager::SetAndSaveAccountInfo(const std::string& email) {
    UserData* data = Data();
    if (!data || !data->account) {
        return;
    }
    data->account->emailAddress = email;
    data->SerializeAccount();
}

void UserDataManager::LogOutOfAccount() {
    UserData* data = Data();
    if (!data) {
        return;
    }
    data->DeleteDataStore();
    // The account goes before the new device kid is made, else SetCurrentKidData would write an
    // account file again. The token is held in three places (the account, the REST client and the
    // credential store), and each is cleared.
    data->account.reset();
    APIRequest::tokenResponse.reset();
    StoreFile::DeleteToken();
    // Replies still awaited for this account (a token, a created kid, a restore) are dropped.
    ApiManager::EndSession();
    // The queued writes stay: they are the only copy of progress not yet on the server. Each
    // belongs to this account and goes out only when it signs in again.
    ServerMessageQueue::AccountSignedOut();
    data->kids.reset();
    data->currentKid.reset();
    // The queue is consulted for the new id: if a kept message still uses -1, this kid becomes -2
    // and the old message cannot be taken for its own.
    SetOrCreateOfflineKid();
    // Comes after the new kid is chosen, so the button ends up showing no kid although a device
    // kid is current.
    ClearUserProgressFromMemory();
    // The SDK would otherwise keep this parent's Facebook login for the next one.
    if (FacebookManager* facebook = FacebookManager::Instance()) {
        facebook->LogOut();
    }
}

// Narrower than a log-out: the account record and its token go, while the kids, the current kid
// and the queued messages are not touched.
void UserDataManager::DiscardAccountRecord() {
    UserData* data = Data();
    if (!data || !data->account) {
        return;
    }
    data->account.reset();
    APIRequest::tokenResponse.reset();
    StoreFile::DeleteToken();
    StoreFile::DeleteFile(StoreFile::AccountFile);
    engine::Log::Info("The account record was dropped; the kids stay on this device");
}

// Works on stored files, the message queue and the kept token; the loaded UserData is not reset
// here.
void UserDataManager::LikeNew() {
    for (std::string_view file : {StoreFile::KidsFile, StoreFile::AccountFile, StoreFile::StartupFile,
                                  StoreFile::SettingsFile, std::string_view("TitleAudioDlc.json")}) {
        StoreFile::DeleteFile(file);
    }
    // The queue's memory goes with its file, else the next enqueue writes the old messages back.
    ServerMessageQueue::Clear();
    StoreFile::DeleteToken();
}

// ---- Server writes ---------------------------------------------------------------------------

void UserDataManager::ServerEarnAchievement(const std::string& achievementId, int levelsComplete) {
    // Only the message depends on an account and a kid. The full save below runs either way, so
    // progress made signed out is kept too.
    Kid* kid = CurrentKid();
    if (HasAccount() && kid) {
        ServerMessageQueue::EarnAchievement(kid->id, achievementId, levelsComplete);
    }
    Serialize();
}

// Takes the kid from the caller instead of using the current one, and saves nothing locally.
void UserDataManager::ServerUpdateChallenge(const Kid* kid, const ChallengeInfo& challenge,
                                            const std::string& storyId) {
    if (HasAccount() && kid) {
        ServerMessageQueue::UpdateChallenge(kid->id, challenge.id, storyId);
    }
}

void UserDataManager::RecordAnsweredQuestion(const std::string& questionId) {
    Kid* kid = CurrentKid();
    if (!kid) {
        return;
    }
    // Recorded whether signed in or not. Each answer appends an entry, so a question answered
    // twice appears twice. Nothing is written to disk here; a later save does that.
    kid->progress.Questions.emplace_back(questionId, 1);
    if (HasAccount()) {
        engine::Log::Info(
            Constants::Tag(Constants::Colors::ServerSend, "Sending Question to Server: Kid id " +
                                                              kid->ToString() + " questionId " + questionId));
        ServerMessageQueue::UpdateQuestion(kid->id, questionId);
    }
}

// The queue gets the translated story id, not the one passed in. No local save is made.
void UserDataManager::ServerUpdateStory(const std::string& storyId) {
    std::string id = TranslateStoryId(storyId);
    Kid* kid = CurrentKid();
    if (HasAccount() && kid) {
        ServerMessageQueue::UpdateStory(kid->id, id);
    }
}

void UserDataManager::ServerUpdateCollectible(const std::string& setId, const std::string& itemId,
                                              const std::string& storyId) {
    Kid* kid = CurrentKid();
    if (HasAccount() && kid) {
        engine::Log::Info(Constants::Tag(Constants::Colors::Important,
                                         "Sending CollectCollectible to Server: Kid id " + kid->ToString() +
                                             " setId " + setId + "-" + itemId + " story_id " + storyId));
        ServerMessageQueue::CollectCollectible(kid->id, setId, itemId, storyId);
    }
    // Runs even when nothing was queued, and writes the kids only, not the settings or the
    // account.
    SaveProgress();
}

// The three writes are independent: a failed one does not stop the next, and no result is reported
// to the caller.
void UserDataManager::Serialize() {
    if (UserData* data = Data()) {
        data->SerializeSettings();
        data->SerializeProgress();
        data->SerializeAccount();
    }
}

void UserDataManager::SaveProgress() {
    if (UserData* data = Data()) {
        data->SerializeProgress();
    }
}

// ---- Profile files ---------------------------------------------------------------------------

std::filesystem::path UserDataManager::GetProfileSaveDataPath(const std::string& name,
                                                              const std::string& ext) {
    // An empty path means that the data folder refused the name. Otherwise the parent folder is
    // created as a side effect, even when the caller only wants to read or to test for a file.
    std::string why;
    auto path = engine::DataFolder::Current().PathOf(ProfileRelativeName(name, ext), &why);
    if (!path) {
        engine::Log::Error("UserDataManager: refused the profile file name \"" + name + "." + ext +
                           "\": " + why);
        return {};
    }
    // The error code keeps create_directories from throwing on a file system error. It is not
    // examined here; a missing folder shows up when the file is written or read.
    std::error_code ec;
    std::filesystem::create_directories(path->parent_path(), ec);
    return *path;
}

bool UserDataManager::Save(const std::string& name, const std::string& text) {
    return WriteProfileFile(name, "json", text);
}

// The view carries an explicit length, so zero bytes inside the data do not cut it short.
bool UserDataManager::SaveBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    return WriteProfileFile(name, "data",
                            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool UserDataManager::SaveTexture(const std::string& name, const engine::Picture& picture) {
    // Picture rows and PNG rows both run top-down, so the encoder takes the rows as they are;
    // callers holding bottom-up pixels convert with Picture::FromBottomUp first.
    std::vector<std::uint8_t> png = engine::PngCodec::Encode(picture);
    // An empty result is treated as a failed encoding, so no empty PNG replaces an earlier
    // picture.
    if (png.empty()) {
        engine::Log::Error("UserDataManager: cannot encode \"" + name + "\" as PNG");
        return false;
    }
    return WriteProfileFile(name, "png",
                            std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}

std::optional<std::string> UserDataManager::LoadAsText(const std::string& name) {
    return ReadProfileFile(name, "json");
}

// A file that cannot be read and one that does not decode both give nullopt, each with its own log
// line.
std::optional<engine::Picture> UserDataManager::LoadAsTexture(const std::string& name) {
    std::optional<std::string> bytes = ReadProfileFile(name, "png");
    if (!bytes) {
        return std::nullopt;
    }
    auto decoded = engine::PngCodec::Decode(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
    if (!decoded.Ok()) {
        engine::Log::Error("UserDataManager: \"" + name + "\" is not a readable PNG: " + decoded.error);
        return std::nullopt;
    }
    return std::move(decoded.picture);
}

// Looks in the current kid's folder. A directory of that name does not count, and a file system
// error reads as false instead of throwing.
bool UserDataManager::Exists(const std::string& name, const std::string& ext) {
    std::filesystem::path path = GetProfileSaveDataPath(name, ext);
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// ---- Start-up record -------------------------------------------------------------------------

int UserDataManager::StartUpCount() {
    // The start-up record is reached through Instance(), not Data(), so these getters return a
    // value even before the user data is loaded.
    return Instance().startupAnalytics.startUpCount;
}

// Call the setters only after ExecuteInit: each one writes the whole record, so an earlier call
// would replace the saved one with defaults plus the one changed value.
void UserDataManager::SetStartUpCount(int value) {
    Instance().startupAnalytics.startUpCount = value;
    SaveStartupAnalytics();
}

engine::json::DateTime UserDataManager::LastDateStarted() {
    return Instance().startupAnalytics.lastDateStarted;
}

void UserDataManager::SetLastDateStarted(const engine::json::DateTime& value) {
    Instance().startupAnalytics.lastDateStarted = value;
    SaveStartupAnalytics();
}

bool UserDataManager::TestTextOverFlow() {
    return Instance().startupAnalytics.testTextOverFlow;
}

void UserDataManager::SetTestTextOverFlow(bool value) {
    Instance().startupAnalytics.testTextOverFlow = value;
    SaveStartupAnalytics();
}

void UserDataManager::SaveStartupAnalytics() {
    UserDataManager& self = Instance();
    self.startupFiles_.WriteFile(StoreFile::StartupFile, engine::json::ToString(self.startupAnalytics));
}

// ---- Avatars ---------------------------------------------------------------------------------

std::vector<UserDataManager::UnlockableAvatarElement>& UserDataManager::AvatarForegrounds() {
    // A position in this list is the avatar index that kids carry, so reordering it or inserting
    // in the middle changes the pictures of existing kids.
    static std::vector<UnlockableAvatarElement> list;
    return list;
}

std::vector<UserDataManager::UnlockableAvatarElement>& UserDataManager::AvatarBackgrounds() {
    static std::vector<UnlockableAvatarElement> list;
    return list;
}

// The library is asked on every call, so a drawn placeholder is used as soon as it is available.
// The plain 8 by 8 grey one is built once, on first need, and shared afterwards.
std::shared_ptr<engine::Sprite> UserDataManager::AvatarPlaceholder() {
    if (auto drawn = engine::SpriteLibrary::Find("avatars/placeholder")) {
        return drawn;
    }
    static const auto plain = engine::Sprite::FromPicture(
        engine::Picture(8, 8, engine::Rgba8{200, 200, 210, 255}), "avatars/placeholder");
    return plain;
}

// Never null for an unknown index, unlike the lookup by name, because ById supplies the
// placeholder.
std::shared_ptr<engine::Sprite> UserDataManager::GetAvatarForegroundSpriteById(int index) {
    return ById(AvatarForegrounds(), index, "badge");
}

std::shared_ptr<engine::Sprite> UserDataManager::GetAvatarBackgroundSpriteById(int index) {
    return ById(AvatarBackgrounds(), index, "colour");
}

std::shared_ptr<engine::Sprite> UserDataManager::GetAvatarForegroundSpriteByName(const std::string& name) {
    return ByName(AvatarForegrounds(), name);
}

std::shared_ptr<engine::Sprite> UserDataManager::GetAvatarBackgroundSpriteByName(const std::string& name) {
    return ByName(AvatarBackgrounds(), name);
}

// Sets the flag in the list only; nothing is saved here, and there is no call that locks an avatar
// again.
void UserDataManager::UnlockAvatarForegroundSprite(const std::string& name) {
    UnlockByName(AvatarForegrounds(), name);
}

void UserDataManager::UnlockAvatarBackgroundSprite(const std::string& name) {
    UnlockByName(AvatarBackgrounds(), name);
}

// Uses the same index as GetAvatarForegroundSpriteById, but a bad index is neither logged nor
// replaced.
void UserDataManager::UnlockAvatarForegroundSprite(int index) {
    UnlockByIndex(AvatarForegrounds(), index);
}

void UserDataManager::UnlockAvatarBackgroundSprite(int index) {
    UnlockByIndex(AvatarBackgrounds(), index);
}

} // namespace marivel

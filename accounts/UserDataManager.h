#pragma once

#include "accounts/UserData.h"
#include "accounts/progress/ProgressionInfo.h"
#include "accounts/records/HalvernUserData.h"
#include "accounts/store/StartupAnalyticsData.h"
#include "accounts/store/StoreFile.h"
#include "core/startup/IScheduledStartup.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/render/Picture.h"
#include "engine/render/Sprite.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace marivel {

// The single owner of the user data while the app runs: settings, kids with their progress,
// the current kid, the signed-in account and the start-up record. It is the first start-up
// step ("UserDataManager"). Everything runs on the main thread.
class UserDataManager : public IScheduledStartup {
public:
    static constexpr std::string_view ProfileDataFolder = "LocalProfileData";
    static constexpr std::string_view DefaultProfileFolder = "Default";

    struct UnlockableAvatarElement {
        std::shared_ptr<engine::Sprite> sprite;
        bool unlocked = false;
    };

    // The one instance, made at first use.
    static UserDataManager& Instance();
    // Drops the instance and every process-wide state of the user data (tests).
    static void ResetForTests();

    std::unique_ptr<UserData> userData;
    StartupAnalyticsData startupAnalytics;
    static inline engine::Event<bool> EventNarrationEnabledChanged;
    static inline engine::Event<bool> EventBackgroundMusicEnabledChanged;

    // Start-up step.
    float Weight() const override { return 0.5f; }
    void ExecuteInit(void* context) override;
    void ExecuteLateInit(void* context) override;

    // The user data, or null before the start-up step.
    static UserData* Data();

    // Settings switches; each writer saves "settings.json" at once.
    static bool IsNarrationEnabled();
    static void SetNarrationEnabled(bool value);
    static bool IsBackgroundMusicEnabled();
    static void SetBackgroundMusicEnabled(bool value);
    static bool HideIntroBanner();
    static void SetHideIntroBanner(bool value);
    static void SetLanguage(Languages language);

    // Kids and the current kid.
    static Kid* CurrentKid();
    static PlayerProgress* CurrentKidProgress();
    static KidPtr GetKidById(int id);
    static KidPtr GetKidByName(const std::string& name);
    static void SetCurrentKid(const KidPtr& kid);
    static void SetCurrentKidData(const KidPtr& kid);
    static void ClearUserProgressFromMemory();
    static void SetDefaultProfile();
    static void SetCurrentProfile(const KidPtr& kid);
    // The single kid, or a new device kid appended to the list (made when missing); current.
    static void SetOrCreateOfflineKid();

    // Kid routines for the profile window flow: each waits one frame, then acts. The Now forms
    // act at once.
    static engine::Routine<> CreateNewKid(KidPtr kid);
    static engine::Routine<> UpdateKid(KidPtr kid);
    static engine::Routine<> RemoveKid(KidPtr kid);
    static void CreateNewKidNow(const KidPtr& kid);
    static void UpdateKidNow(const KidPtr& kid);
    // Removing the current kid makes the first remaining kid current, else a new device kid.
    static void RemoveKidNow(const KidPtr& kid);

    // Account.
    static bool HasAccount();
    static bool IsEmailVerified();
    void OnProfileSecretUpdated(const HalvernTokenResponse& token);
    static void SetAndSaveAccountInfo(const std::string& email, const std::string& firstName,
                                      const std::string& lastName);
    static void SetAndSaveAccountInfo(const std::string& email);
    // Signs out: the account, its token and its kids are dropped; the queued server writes stay
    // with their account and go out when it signs in again. Ends the Facebook login.
    static void LogOutOfAccount();
    // Drops the account record and its file and token, keeping the kids and their progress (a
    // sign-up whose sign-in failed leaves no account behind).
    static void DiscardAccountRecord();
    // Erases the user-data files and the server queue (file and memory); memory otherwise stays.
    static void LikeNew();

    // Kid sync with the server.
    // Fills the REST client's user-details step and created-kid hand-over with the steps below.
    static void InstallServerSteps();
    // After every new token: asks for the user details and puts them into the account.
    static engine::Routine<> SetCurrentUserServerResponse();
    // After a sign-in: the same, read from the reply's document.
    static engine::Routine<> GetUserInfo();
    // Names and user id of the signed-in account from the details; saves the account file.
    static void UpdateAccountInfoAndSave(HalvernUserData details);
    // After a sign-in: runs the restore on the global routine host and ends with it.
    static engine::Routine<> FillKidDataFromServer();
    // The server's kids with all their progress replace the device's kids (none on the server:
    // the device's kids stay); the first becomes current.
    static engine::Routine<> ParseKidsDataFromServer();
    // A create reply's kid: the first device kid of that name takes the server's id, and the
    // queued writes and the last used kid follow the id change.
    static void UpdateKidDataFromServer(const Kid& serverKid);

    // Server writes and progress saving. Progress messages are queued only while signed in.
    static void ServerEarnAchievement(const std::string& achievementId, int levelsComplete);
    static void ServerUpdateChallenge(const Kid* kid, const ChallengeInfo& challenge,
                                      const std::string& storyId);
    static void RecordAnsweredQuestion(const std::string& questionId);
    static void ServerUpdateStory(const std::string& storyId);
    // Queues the gem (while signed in) and saves the kid list at once, signed in or not, so a
    // collected gem survives a crash.
    static void ServerUpdateCollectible(const std::string& setId, const std::string& itemId,
                                        const std::string& storyId);
    // Writes "settings.json", "kids.json" and "localAccountData.json".
    static void Serialize();
    // Writes "kids.json" alone (the current kid's progress with the others').
    static void SaveProgress();

    // Profile files of the current kid: LocalProfileData/<kid id or Default>/<name>.<ext>.
    // The path is empty (and the refusal logged) when the name would leave that folder.
    static std::filesystem::path GetProfileSaveDataPath(const std::string& name, const std::string& ext);
    static bool Save(const std::string& name, const std::string& text);
    static bool SaveBytes(const std::string& name, const std::vector<std::uint8_t>& bytes);
    static bool SaveTexture(const std::string& name, const engine::Picture& picture);
    // Nullopt (and an error logged) when the file is missing or unreadable; callers test Exists.
    static std::optional<std::string> LoadAsText(const std::string& name);
    static std::optional<engine::Picture> LoadAsTexture(const std::string& name);
    static bool Exists(const std::string& name, const std::string& ext);

    // The start-up record; each setter writes "LocalStartupData.json" at once.
    static int StartUpCount();
    static void SetStartUpCount(int value);
    static engine::json::DateTime LastDateStarted();
    static void SetLastDateStarted(const engine::json::DateTime& value);
    static bool TestTextOverFlow();
    static void SetTestTextOverFlow(bool value);
    static void SaveStartupAnalytics();

    // Avatar pictures. The progression model fills the two lists; lookups by index are
    // range-checked (a kid's avatar_id and color_id come from files and the server), giving
    // null and a warning outside the list.
    static std::vector<UnlockableAvatarElement>& AvatarForegrounds();
    static std::vector<UnlockableAvatarElement>& AvatarBackgrounds();
    static std::vector<UnlockableAvatarElement> GetAllAvatarForegrounds() { return AvatarForegrounds(); }
    static std::vector<UnlockableAvatarElement> GetAllAvatarBackgrounds() { return AvatarBackgrounds(); }
    // The picture at the index, or the placeholder picture for an index outside the list.
    static std::shared_ptr<engine::Sprite> GetAvatarForegroundSpriteById(int index);
    static std::shared_ptr<engine::Sprite> GetAvatarBackgroundSpriteById(int index);
    // "avatars/placeholder", else a plain picture made once; never null.
    static std::shared_ptr<engine::Sprite> AvatarPlaceholder();
    static std::shared_ptr<engine::Sprite> GetAvatarForegroundSpriteByName(const std::string& name);
    static std::shared_ptr<engine::Sprite> GetAvatarBackgroundSpriteByName(const std::string& name);
    static void UnlockAvatarForegroundSprite(const std::string& name);
    static void UnlockAvatarBackgroundSprite(const std::string& name);
    static void UnlockAvatarForegroundSprite(int index);
    static void UnlockAvatarBackgroundSprite(int index);

private:
    void ChooseCurrentKidAtStartup();
    void LoadStartupAnalytics();

    StoreFile startupFiles_;
    int tokenSubscription_ = 0;
};

} // namespace marivel

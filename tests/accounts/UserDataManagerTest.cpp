/*
 * Drives the user data manager against JSON files in a test data folder and checks the outcome in
 * memory, in the text of the saved files and in the messages queued for the server. Starting files
 * are written before StartUp, because that is where they are read. Subscriptions are placed before
 * or after StartUp depending on whether the events of startup should count. The manager is a
 * single shared instance, so a test that wants to reload from disk calls ResetForTests before a
 * second StartUp.
 */
#include "accounts/AccountsRegistrar.h"
#include "accounts/FacebookManager.h"
#include "accounts/api/ApiManager.h"
#include "core/LocalizationManager.h"
#include "core/platform/PlatformServices.h"
#include "core/services/IProfileWindows.h"
#include "core/services/IUserDataService.h"
#include "core/services/IUserSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/render/PngCodec.h"
#include "tests/accounts/AccountsFixture.h"
#include "tests/accounts/FakeProgressionModel.h"
#include "tests/support/FakeFacebookSdk.h"
#include "tests/support/LogCapture.h"

using namespace marivel;

namespace {

class UserDataManagerTest : public testing_support::AccountsFixture {
protected:
    // Kid 5 becomes current through lastUsedKidId, so the kids passed in should include that id.
    // The clear comes after StartUp, so calls recorded during startup do not mix with those of the
    // test.
    void SignedInWithKids(const std::string& kids) {
        WriteDataFile("localAccountData.json", "{\"lastUsedKidId\":5}");
        WriteDataFile("kids.json", kids);
        StartUp();
        NotBuilt::Clear();
    }
};

TEST_F(UserDataManagerTest, SettingsSwitchesSaveAndNotify) {
    EXPECT_TRUE(UserDataManager::IsBackgroundMusicEnabled()) << "true before the user data exists";
    StartUp();
    std::vector<bool> narration, music;
    UserDataManager::EventNarrationEnabledChanged.Subscribe([&](bool v) { narration.push_back(v); });
    UserDataManager::EventBackgroundMusicEnabledChanged.Subscribe([&](bool v) { music.push_back(v); });

    // Narration is stored under the effects keys: switching it off writes volume 0.0 and mute
    // true, and leaves music_mute as it was.
    UserDataManager::SetNarrationEnabled(false);
    EXPECT_NE(ReadDataFile("settings.json")
                  .find("\"music_mute\":false,\"effects_volume\":0.0,\"effects_mute\":true"),
              std::string::npos);
    EXPECT_EQ(narration, std::vector<bool>{false});
    EXPECT_TRUE(music.empty());
    UserDataManager::SetBackgroundMusicEnabled(false);
    EXPECT_FALSE(UserDataManager::IsBackgroundMusicEnabled());
    EXPECT_EQ(music, std::vector<bool>{false});

    EXPECT_TRUE(UserDataManager::HideIntroBanner()) << "a fresh install hides the banner";
    // The stored flag has the opposite sense of the setter: hiding the banner writes
    // show_splash_screen as false, showing it writes true.
    UserDataManager::SetHideIntroBanner(true);
    EXPECT_NE(ReadDataFile("settings.json").find("\"show_splash_screen\":false"), std::string::npos);
    UserDataManager::SetHideIntroBanner(false);
    EXPECT_NE(ReadDataFile("settings.json").find("\"show_splash_screen\":true"), std::string::npos);

    // The setter both saves the language and passes it to the localisation manager, so the text
    // direction changes without a restart.
    UserDataManager::SetLanguage(Languages::_he);
    EXPECT_NE(ReadDataFile("settings.json").find("\"language\":\"_he\""), std::string::npos);
    EXPECT_EQ(LocalizationManager::Instance().GetCurrentLanguageCode(), Languages::_he);
    EXPECT_TRUE(LocalizationManager::IsTextRightToLeft());
}

TEST_F(UserDataManagerTest, StartupStepCallsLocalisationAndTokenCheck) {
    WriteDataFile("settings.json", "{\"language\":\"_fr\"}");
    int raised = 0;
    // Subscribed before StartUp, since the notification being counted is raised during startup.
    ProgressNotifications::playerProgressUpdated.Subscribe([&] { ++raised; });
    StartUp();
    EXPECT_EQ(LocalizationManager::Instance().GetCurrentLanguageCode(), Languages::_fr);
    EXPECT_FALSE(ApiManager::IsRefreshing()) << "signed out: no token to refresh";
    EXPECT_EQ(raised, 1) << "signed out: only the late step's notification";
}

TEST_F(UserDataManagerTest, KidRoutinesWaitOneFrameAndQueueWithOrWithoutAccount) {
    StartUp();
    auto kid = std::make_shared<Kid>();
    // The default kid already holds -1, so the next device id is -2, as the AddKid message at the
    // end confirms. Ids given on the device are negative.
    kid->id = UserDataManager::Data()->GetNextKidId();
    kid->name = "Bea";
    UserDataManager::Data()->kids->push_back(kid);
    auto handle = engine::Routines::StartGlobal(UserDataManager::CreateNewKid(kid));
    EXPECT_EQ(kid->serverState, ServerState::CreationProcess) << "nothing before the next frame";
    RunFrames(2);
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(kid->serverState, ServerState::Sent);
    EXPECT_EQ(UserDataManager::CurrentKid(), kid.get());
    EXPECT_NE(ReadDataFile("kids.json").find("\"name\":\"Bea\""), std::string::npos);

    // Three calls, one message: a kid in state Sent is not queued, a Received kid with a negative
    // id is refused, and the same kid with id 40 is queued. No account exists here, so kid
    // messages do not depend on one.
    UserDataManager::UpdateKidNow(kid); // Sent: saved, not queued
    kid->serverState = ServerState::Received;
    UserDataManager::UpdateKidNow(kid); // negative id: refused
    kid->id = 40;
    UserDataManager::UpdateKidNow(kid);
    EXPECT_EQ(QueuedMessages(), (std::vector<std::string>{"ServerMessageQueue.AddKid(-2)",
                                                          "ServerMessageQueue.UpdateKid(40)"}));
}

TEST_F(UserDataManagerTest, RemovingTheCurrentKidMakesTheFirstRemainingKidCurrent) {
    // The two kids share a name to test the record of deleted names, and differ in state: kid 5 is
    // Received, while kid 6 has no serverState and so counts as unknown to the server.
    SignedInWithKids(
        "[{\"id\":5,\"name\":\"Ann\",\"serverState\":\"Received\"},{\"id\":6,\"name\":\"Ann\"}]");
    KidPtr five = UserDataManager::GetKidById(5);
    ASSERT_EQ(UserDataManager::CurrentKid(), five.get());
    int cleared = 0;
    // Installed after startup, so the counter sees just the switch from kid 5 to kid 6.
    testing_support::FakeProgressionModel::Install()->initializeData = [&] { ++cleared; };

    UserDataManager::RemoveKidNow(five);
    EXPECT_EQ(UserDataManager::CurrentKid()->id, 6);
    EXPECT_EQ(UserDataManager::Data()->account->lastUsedKidId, 6);
    EXPECT_EQ(cleared, 1) << "the usual effects of SetCurrentKid";
    UserDataManager::RemoveKidNow(UserDataManager::GetKidById(6));
    EXPECT_EQ(UserDataManager::CurrentKid()->id, -1) << "no kid left: a new device kid";
    EXPECT_EQ(UserDataManager::Data()->kids->size(), 1u);
    EXPECT_NE(ReadDataFile("kids.json").find("\"id\":-1"), std::string::npos);
    // The map is keyed by name: removing kid 5 records Ann as 5, and removing kid 6 then
    // overwrites that entry with 6.
    EXPECT_NE(ReadDataFile("localAccountData.json").find("\"previouslyDeletedKids\":{\"Ann\":6}"),
              std::string::npos)
        << "the name keeps the id of the kid removed last";
    EXPECT_EQ(QueuedMessages(), (std::vector<std::string>{"ServerMessageQueue.RemoveKid(5)"}))
        << "the kid the server never knew is not removed there";
}

TEST_F(UserDataManagerTest, ProgressWritesQueueOnlyWhileSignedIn) {
    StartUp();
    UserDataManager::ServerUpdateStory("story41");
    UserDataManager::ServerEarnAchievement("ach_x", 2);
    EXPECT_TRUE(QueuedMessages().empty());
    EXPECT_TRUE(DataFileExists("kids.json") && DataFileExists("settings.json") &&
                DataFileExists("localAccountData.json"))
        << "the achievement still saves";

    // Receiving a token is enough to create the account, so the same calls that queued nothing
    // above now reach the queue.
    UserDataManager::Instance().OnProfileSecretUpdated({"access-abc", 3600, "refresh-def", "bearer"});
    ASSERT_TRUE(UserDataManager::HasAccount());
    UserDataManager::ServerUpdateStory("story41");
    UserDataManager::ServerEarnAchievement("ach_x", 2);
    UserDataManager::ServerUpdateCollectible("gems1", "piece1", "story3");
    // The leading -1 is the id of the current kid. The story is passed as story41 but appears in
    // the message as story_gospel, while the achievement and collectible ids go through unchanged.
    EXPECT_EQ(QueuedMessages(), (std::vector<std::string>{
                                    "ServerMessageQueue.UpdateStory(-1, story_gospel)",
                                    "ServerMessageQueue.EarnAchievement(-1, ach_x, 2)",
                                    "ServerMessageQueue.CollectCollectible(-1, gems1, piece1, story3)",
                                }));
}

TEST_F(UserDataManagerTest, ACollectedGemIsSavedAtOnce) {
    StartUp();
    // Recording changes the progress in memory; the server call that follows writes the file, even
    // though no account exists and nothing can be queued.
    UserDataManager::CurrentKidProgress()->RecordCollectible("gems1", "piece1", std::string("story3"), 1);
    UserDataManager::ServerUpdateCollectible("gems1", "piece1", "story3");
    EXPECT_NE(ReadDataFile("kids.json").find("{\"item\":\"piece1\",\"count\":1}"), std::string::npos);
}

TEST_F(UserDataManagerTest, LogOutDropsAccountTokenAndKids) {
    auto facebook = std::make_shared<testing_support::FakeFacebookSdk>();
    // The fake has to be in place, and logged in, before the log-out so that the Facebook part of
    // it has a session to end.
    PlatformServices::UseFacebook(facebook);
    engine::GameObject::Create("GlobalAssets")->AddComponent<FacebookManager>();
    facebook->loggedIn = true;
    SignedInWithKids("[{\"id\":5},{\"id\":6}]");
    UserDataManager::Instance().OnProfileSecretUpdated({"access-abc", 3600, "refresh-def", "bearer"});
    UserDataManager::LogOutOfAccount();
    EXPECT_FALSE(UserDataManager::HasAccount());
    EXPECT_FALSE(APIRequest::tokenResponse.has_value());
    EXPECT_TRUE(credentials->Secrets().empty());
    EXPECT_FALSE(DataFileExists("kids.json"));
    EXPECT_FALSE(DataFileExists("localAccountData.json"));
    EXPECT_EQ(UserDataManager::Data()->kids->size(), 1u);
    EXPECT_EQ(UserDataManager::CurrentKid()->id, -1);
    EXPECT_EQ(facebook->Count("LogOut"), 1) << "the next parent must not find this Facebook login";
    PlatformServices::Reset();

    // Logging out removed the kids and account files, so they are written again, with the startup
    // and queue files, to give LikeNew something to delete. The preferences file is there to show
    // what survives.
    UserDataManager::Serialize();
    UserDataManager::SaveStartupAnalytics();
    WriteDataFile("ApiPostQueue.json", "{}");
    WriteDataFile("preferences.json", "{}");
    UserDataManager::LikeNew();
    for (const char* gone : {"kids.json", "localAccountData.json", "ApiPostQueue.json",
                             "LocalStartupData.json", "settings.json"}) {
        EXPECT_FALSE(DataFileExists(gone)) << gone;
    }
    EXPECT_TRUE(DataFileExists("preferences.json"));
}

TEST_F(UserDataManagerTest, ProfileFilesLiveInTheKidsFolder) {
    StartUp();
    UserData* data = UserDataManager::Data();
    KidPtr kid = data->currentKid;
    // Without a current kid the path falls back to the Default folder; with one, the folder is
    // named after the id, so kid -2 saves under LocalProfileData/-2.
    data->currentKid.reset();
    EXPECT_EQ(UserDataManager::GetProfileSaveDataPath("sticker", "json"),
              DataDir() / "LocalProfileData" / "Default" / "sticker.json");
    kid->id = -2;
    data->currentKid = kid;
    ASSERT_TRUE(UserDataManager::Save("sticker", "{\"a\":1}"));
    EXPECT_TRUE(UserDataManager::Exists("sticker", "json"));
    EXPECT_EQ(ReadDataFile("LocalProfileData/-2/sticker.json"), "{\"a\":1}");
    EXPECT_EQ(UserDataManager::LoadAsText("sticker"), "{\"a\":1}");
    EXPECT_FALSE(UserDataManager::LoadAsText("missing").has_value());
    // A name that would climb out of the profile folder yields an empty path, and Save then
    // returns false.
    EXPECT_TRUE(UserDataManager::GetProfileSaveDataPath("../../escape", "json").empty());
    EXPECT_FALSE(UserDataManager::Save("../../escape", "x"));
}

TEST_F(UserDataManagerTest, TexturesKeepTheirTopRowOnTop) {
    StartUp();
    // Blue everywhere with row 0 painted red, so a vertical flip shows up as a swapped colour. The
    // unequal sides, 3 by 2, would reveal swapped dimensions.
    engine::Picture picture(3, 2, engine::Rgba8{0, 0, 255, 255});
    for (int x = 0; x < 3; ++x) {
        picture.SetPixel(x, 0, engine::Rgba8{255, 0, 0, 255}); // top row red
    }
    ASSERT_TRUE(UserDataManager::SaveTexture("colouring", picture));
    auto bytes = ReadDataFile("LocalProfileData/-1/colouring.png");
    // The file is decoded without LoadAsTexture, because a flip made in both saving and loading
    // would cancel out and go unnoticed.
    auto decoded = engine::PngCodec::Decode(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(decoded.Ok());
    EXPECT_EQ(decoded.picture.GetPixel(0, 0).r, 255) << "the file's first row is the picture's top row";
    auto loaded = UserDataManager::LoadAsTexture("colouring");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Width(), 3);
    EXPECT_EQ(loaded->Height(), 2);
    EXPECT_EQ(loaded->ToBottomUp()[0].b, 255) << "bottom-up index 0 is the bottom row";
    EXPECT_EQ(loaded->GetPixel(2, 0).r, 255);
}

TEST_F(UserDataManagerTest, AvatarIdsFromFilesAreRangeChecked) {
    // One id lies above the range and one below it, so both ends of the check are exercised. With
    // the three badges added below, the valid foreground ids are 0 to 2.
    WriteDataFile("kids.json", "[{\"id\":3,\"avatar_id\":99,\"color_id\":-4}]");
    StartUp();
    for (int i = 0; i < 3; ++i) {
        UserDataManager::AvatarForegrounds().push_back(
            {engine::Sprite::FromPicture(engine::Picture(1, 1), "badge" + std::to_string(i)), false});
    }
    Kid* kid = UserDataManager::CurrentKid();
    EXPECT_EQ(UserDataManager::GetAvatarForegroundSpriteById(kid->avatar_id),
              UserDataManager::AvatarPlaceholder());
    EXPECT_EQ(UserDataManager::GetAvatarBackgroundSpriteById(kid->color_id),
              UserDataManager::AvatarPlaceholder());
    EXPECT_NE(UserDataManager::AvatarPlaceholder(), nullptr) << "never a null picture";
    EXPECT_EQ(UserDataManager::GetAvatarForegroundSpriteById(2)->name(), "badge2");
    EXPECT_EQ(UserDataManager::GetAvatarForegroundSpriteByName("badge1")->name(), "badge1");
    // An id outside the list must be ignored; the call after it shows that a valid id still
    // unlocks its own entry.
    UserDataManager::UnlockAvatarForegroundSprite(99);
    UserDataManager::UnlockAvatarForegroundSprite(1);
    EXPECT_TRUE(UserDataManager::GetAllAvatarForegrounds()[1].unlocked);
}

TEST_F(UserDataManagerTest, CorruptFilesAreKeptAsideAndTheDefaultsUsed) {
    // Three kinds of damage: kids.json is cut off inside a string, settings.json has text where a
    // boolean belongs, and the account file has an array where a number belongs. Each costs one
    // logged error and one kept copy.
    const std::string brokenKids = "[{\"id\":5,\"progress\":{\"Stories\":[{\"id\":\"st";
    WriteDataFile("kids.json", brokenKids);
    WriteDataFile("settings.json", "{\"music_mute\":\"loud\"}");
    WriteDataFile("localAccountData.json", "{\"lastUsedKidId\":[1]}");
    testing_support::LogCapture log;
    StartUp();
    EXPECT_FALSE(UserDataManager::HasAccount());
    EXPECT_EQ(UserDataManager::CurrentKid()->id, -1);
    EXPECT_TRUE(UserDataManager::IsBackgroundMusicEnabled());
    EXPECT_EQ(ReadDataFile("kids.json.corrupt"), brokenKids);
    EXPECT_TRUE(DataFileExists("settings.json.corrupt"));
    EXPECT_TRUE(DataFileExists("localAccountData.json.corrupt"));
    EXPECT_EQ(log.Errors(), 3);
    // Saving writes the defaults under the normal names, which must leave the kept copy as it was.
    UserDataManager::Serialize();
    EXPECT_EQ(ReadDataFile("kids.json.corrupt"), brokenKids) << "the kept copy is never written over";

    // A second corrupt file does not replace the first kept copy.
    WriteDataFile("kids.json", "{oops");
    // The reset makes the next StartUp read the disk again. The first copy holds the plain
    // .corrupt name, so this one is numbered 2.
    UserDataManager::ResetForTests();
    StartUp();
    EXPECT_EQ(ReadDataFile("kids.json.corrupt"), brokenKids);
    EXPECT_EQ(ReadDataFile("kids.json.2.corrupt"), "{oops");
}

TEST_F(UserDataManagerTest, StartupCountersSaveAtOnce) {
    StartUp();
    EXPECT_FALSE(DataFileExists("LocalStartupData.json")) << "not written by the step";
    UserDataManager::SetStartUpCount(3);
    UserDataManager::SetTestTextOverFlow(true);
    // The quarter second and the +01:00 offset are there to show that neither is rounded off or
    // converted when the date is saved and read back.
    UserDataManager::SetLastDateStarted(*engine::json::DateTime::Parse("2024-03-01T08:15:00.25+01:00"));
    // Nothing is saved explicitly before the reset, so the values can come back only if the
    // setters wrote them to the file.
    UserDataManager::ResetForTests();
    StartUp();
    EXPECT_EQ(UserDataManager::StartUpCount(), 3);
    EXPECT_TRUE(UserDataManager::TestTextOverFlow());
    EXPECT_EQ(UserDataManager::LastDateStarted().ToString(), "2024-03-01T08:15:00.25+01:00");
}

} // namespace

namespace {

// The app core finds the accounts layer through the links the layer installs.
TEST_F(UserDataManagerTest, TheInstalledLinksReachTheManager) {
    EXPECT_FALSE(Link<IUserDataService>::IsInstalled());
    InstallAccountsLinks();
    ASSERT_TRUE(Link<IUserDataService>::IsInstalled() && Link<IUserSettings>::IsInstalled());
    IUserDataService& service = Link<IUserDataService>::Get();
    EXPECT_EQ(service.StartupStep(), &UserDataManager::Instance());
    // The step is run through the link instead of StartUp, which shows that the installed service
    // alone can start the manager.
    service.StartupStep()->ExecuteInit(nullptr);
    EXPECT_FALSE(service.HasAccount());
    // Account details are enough for HasAccount to turn true, with no token involved. The e-mail
    // address also serves as the user name in the saved file.
    UserDataManager::SetAndSaveAccountInfo("a@b.c", "Pat", "Doe");
    EXPECT_TRUE(service.HasAccount());
    EXPECT_NE(ReadDataFile("localAccountData.json")
                  .find("\"emailAddress\":\"a@b.c\",\"isEmailVerified\":true,"
                        "\"username\":\"a@b.c\",\"firstname\":\"Pat\""),
              std::string::npos);
    EXPECT_FALSE(Link<IProfileWindows>::Get().IsNotBuilt()) << "the profile windows are the real ones";
}

} // namespace

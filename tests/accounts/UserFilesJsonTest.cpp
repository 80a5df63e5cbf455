// The JSON files of the user data, byte for byte.
#include "accounts/records/Account.h"
#include "accounts/records/HalvernUserData.h"
#include "accounts/records/Kid.h"
#include "accounts/store/StoreFile.h"
#include "tests/accounts/AccountsFixture.h"

using namespace marivel;

namespace {

// Adds nothing to the accounts fixture; the name groups the tests that need its data folder and
// start-up helper. The kid and display-name tests further down are plain TESTs because they touch
// no file.
class UserFilesJson : public testing_support::AccountsFixture {};

// The three user-data files go through the whole start-up read and the manager's save unchanged.
TEST_F(UserFilesJson, SettingsKidsAndAccountRoundTripThroughTheManager) {
    for (const char* name : {"settings.json", "kids.json", "localAccountData.json"}) {
        // The files have to be in the data folder before StartUp, because start-up is when the
        // manager reads them.
        WriteDataFile(name, Fixture(name));
    }
    StartUp();
    ASSERT_TRUE(UserDataManager::HasAccount());
    ASSERT_EQ(UserDataManager::CurrentKid()->id, 17); // lastUsedKidId: nothing appended
    UserDataManager::Serialize();
    for (const char* name : {"settings.json", "kids.json", "localAccountData.json"}) {
        // Compared as whole texts, so key order, spacing and number format count as much as the
        // values. A new or reordered member in one of these records needs a change to its fixture
        // too.
        EXPECT_EQ(ReadDataFile(name), Fixture(name)) << name;
    }
}

TEST_F(UserFilesJson, StartupRecordRoundTrips) {
    WriteDataFile("LocalStartupData.json", Fixture("LocalStartupData.json"));
    StartUp();
    EXPECT_EQ(UserDataManager::StartUpCount(), 7);
    // Sets the count to the 7 that was just read, so the file must come out equal to the fixture.
    // No Serialize call stands between the setter and the comparison.
    UserDataManager::SetStartUpCount(7);
    EXPECT_EQ(ReadDataFile("LocalStartupData.json"), Fixture("LocalStartupData.json"));
}

TEST_F(UserFilesJson, StartupLogRoundTrips) {
    WriteDataFile("startuplog.json", Fixture("startuplog.json"));
    // The log goes through a StoreFile alone; no StartUp is needed to read or write it.
    StoreFile store;
    auto logs = store.FetchLogs();
    ASSERT_TRUE(logs);
    EXPECT_EQ(*logs, (std::vector<std::string>{"started", "kids read"}));
    ASSERT_TRUE(store.WriteLogs(*logs));
    EXPECT_EQ(ReadDataFile("startuplog.json"), Fixture("startuplog.json"));
}

TEST_F(UserFilesJson, FreshInstallWritesTheDefaults) {
    // This test places no file first, so the four texts below are the defaults of each record.
    StartUp();
    UserDataManager::Serialize();
    UserDataManager::SaveStartupAnalytics();
    EXPECT_EQ(ReadDataFile("settings.json"),
              "{\"music_volume\":0.0,\"music_mute\":false,\"effects_volume\":0.0,"
              "\"effects_mute\":false,\"show_splash_screen\":false,\"language\":\"_en\"}");
    // A missing account is written as the JSON word null, not as an empty file. ReadingRules shows
    // the way back: null is read as no account.
    EXPECT_EQ(ReadDataFile("localAccountData.json"), "null");
    EXPECT_EQ(ReadDataFile("LocalStartupData.json"),
              "{\"isNarrationEnabled\":true,\"isBackgroundMusicEnabled\":true,\"languageCode\":11,"
              "\"hideIntroBanner\":false,\"startUpCount\":0,\"lastDateStarted\":\"0001-01-01T00:00:00\","
              "\"testTextOverFlow\":false}");
    // Without an account the list holds one kid that is still being created: id -1, avatar and
    // colour 2. Unset members are written as null instead of being left out, and the state is
    // written by name.
    EXPECT_EQ(ReadDataFile("kids.json"),
              "[{\"progress\":{\"Achievements\":[],\"Challenges\":[],\"Questions\":[],\"Stories\":[],"
              "\"collections\":[],\"gemsCollectedPerStory\":{}},\"serverState\":\"CreationProcess\","
              "\"avatar_id\":2,\"color_id\":2,\"created_dt\":null,\"id\":-1,\"name\":null}]");
}

TEST_F(UserFilesJson, ReadingRules) {
    StoreFile store;
    // A null file gives an empty optional, which callers can tell apart from a list with no kids
    // in it.
    WriteDataFile("kids.json", "null");
    EXPECT_FALSE(store.FetchKids().has_value()) << "a file holding null is no list";
    WriteDataFile("localAccountData.json", "null");
    EXPECT_FALSE(store.FetchAccount().has_value());
    WriteDataFile("settings.json", "{\"music_mute\":true}");
    EXPECT_EQ(store.FetchSettings().language, Languages::_en) << "a missing member keeps its default";
    // Enums are written by name, as "_en" is in the defaults above, but a number is accepted on
    // reading: 18 gives _fr.
    WriteDataFile("settings.json", "{\"language\":18}");
    EXPECT_EQ(store.FetchSettings().language, Languages::_fr) << "the number form is read too";

    // The first kid has its state as the number 3, a capital in "Name" and an unknown member; the
    // second has little more than a state given by name. Both must load: the unknown member is
    // passed over, and the missing id becomes -1.
    WriteDataFile("kids.json",
                  "[{\"serverState\":3,\"Name\":\"Ann\",\"extra\":1},{\"serverState\":\"Sent\"}]");
    auto kids = store.FetchKids();
    ASSERT_TRUE(kids && kids->size() == 2);
    EXPECT_EQ((*kids)[0]->serverState, ServerState::Received);
    EXPECT_EQ((*kids)[0]->name, "Ann") << "member names match without letter case second";
    EXPECT_EQ((*kids)[1]->serverState, ServerState::Sent);
    EXPECT_EQ((*kids)[1]->id, -1);
    // Lenient reading has to stay apart from corruption: none of the odd but valid texts above may
    // mark a file as corrupt.
    EXPECT_TRUE(store.CorruptFiles().empty());
}

// The exact text pins what an update sends: no serverState, no progress, and an unset created_dt
// as null.
TEST(KidServerForms, UpdateFormIsCompactWithoutStateOrProgress) {
    Kid kid;
    kid.id = 5;
    kid.name = "Ann";
    EXPECT_EQ(kid.UpdateServerJSON(),
              "{\"avatar_id\":2,\"color_id\":2,\"created_dt\":null,\"id\":5,\"name\":\"Ann\"}");
}

// The kid's id is the number -2 and the question record's id is the text "-2". Cutting the kid's
// id must match the unquoted form, or the record would lose its id as well.
TEST(KidServerForms, CreateFormCutsTheKidsOwnIdOnly) {
    Kid kid;
    kid.id = -2;
    kid.progress.Questions.emplace_back("-2", 1);
    kid.progress.Stories.push_back({"story3", 1, true, 0});
    kid.progress.Stories.push_back({"story4", 1, true, 0});
    // Two gems are booked for story3 and none for story4, so one story gets a filled object and
    // the other an empty one; the empty one is still written.
    kid.progress.RecordGemsCollected("gems1", "story3", 2);
    std::string text = kid.AddServerJSON();
    EXPECT_EQ(text.find("\"id\": -2,"), std::string::npos);
    EXPECT_NE(text.find("\"id\": \"-2\""), std::string::npos) << "record ids are texts and stay";
    // The line break and the eight spaces are part of the search, so this form is indented, unlike
    // the compact update form.
    EXPECT_NE(text.find("\"cp_items_collected\": {\n        \"gems1\": 2"), std::string::npos);
    EXPECT_NE(text.find("\"cp_items_collected\": {}"), std::string::npos) << "story4 has no gems";
}

// The separators stay even where nothing is shown: there is a gap between the second 2 and
// Received, and the text ends in a comma and a space.
TEST(KidServerForms, TextForm) {
    Kid kid;
    kid.id = 7;
    kid.name = "Ann";
    kid.serverState = ServerState::Received;
    EXPECT_EQ(kid.ToString(), "7, Ann, 2, 2, , Received, ");
}

} // namespace

namespace {

// The rows walk down the order of choice: first name with last name, first name alone, username,
// e-mail, empty text. A last name without a first name is passed over, so "Doe" with username "pd"
// gives "pd".
TEST(HalvernUserDataTest, DisplayName) {
    struct Row {
        // Optionals let a row tell a missing value from a blank one; both have to be skipped in
        // the same way.
        std::optional<std::string> first, last, user, email;
        const char* expected;
    };
    for (const Row& row :
         {Row{"Pat", "Doe", "pd", "a@b.c", "Pat Doe"}, Row{"Pat", "  ", "pd", "a@b.c", "Pat"},
          Row{std::nullopt, "Doe", "pd", "a@b.c", "pd"}, Row{"", "", " ", "a@b.c", "a@b.c"},
          Row{std::nullopt, std::nullopt, std::nullopt, "", ""}}) {
        marivel::HalvernUserData user;
        user.first_name = row.first;
        user.last_name = row.last;
        user.username = row.user;
        user.email = row.email;
        EXPECT_EQ(user.GetDisplayName(), row.expected);
        // GetDisplayName also stores its result in display_name, so the call changes the record.
        EXPECT_EQ(user.display_name, row.expected);
    }
}

} // namespace

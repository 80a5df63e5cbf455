// Which kid is current after the start-up step.
#include "tests/accounts/AccountsFixture.h"

using namespace marivel;

namespace {

// Runs the start-up step once for each table row and checks which kid it makes current. A row is
// first turned into data files, with KidsFile building the kid list, and ExecuteInit then works
// from them. The old kid list has to be read before the step, because the checks compare it with
// the file afterwards.
struct ChoiceCase {
    const char* name;
    std::optional<int> lastUsedKidId;       // set: signed in with that last kid
    std::optional<std::vector<int>> kidIds; // none: "kids.json" holds null
    int expectedCurrent;
    std::size_t expectedCount;
};

class KidChoiceAtStartup : public testing_support::AccountsFixture,
                           public ::testing::WithParamInterface<ChoiceCase> {};

std::string KidsFile(const std::optional<std::vector<int>>& ids) {
    if (!ids) {
        return "null";
    }
    std::string text = "[";
    for (std::size_t i = 0; i < ids->size(); ++i) {
        // The comma goes before every element but the first, so {3, -2} gives two objects with one
        // comma between them. The std::string is needed because two character pointers cannot be
        // added.
        text += (i ? "," : "") + std::string("{\"id\":") + std::to_string((*ids)[i]) +
                ",\"serverState\":\"Received\"}";
    }
    return text + "]";
}

TEST_P(KidChoiceAtStartup, ChoosesTheKid) {
    const ChoiceCase& c = GetParam();
    // An empty vector writes no file at all, while nullopt writes a file holding null.
    if (!c.kidIds || !c.kidIds->empty()) {
        WriteDataFile("kids.json", KidsFile(c.kidIds));
    }
    if (c.lastUsedKidId) {
        WriteDataFile("localAccountData.json",
                      "{\"lastUsedKidId\":" + std::to_string(*c.lastUsedKidId) + "}");
    }
    // A missing file counts as empty text, so a list newly written by the step would show as a
    // difference.
    std::string kidsBefore = DataFileExists("kids.json") ? ReadDataFile("kids.json") : "";
    UserDataManager::Instance().ExecuteInit(nullptr);

    ASSERT_NE(UserDataManager::CurrentKid(), nullptr);
    EXPECT_EQ(UserDataManager::CurrentKid()->id, c.expectedCurrent);
    EXPECT_EQ(UserDataManager::Data()->kids->size(), c.expectedCount);
    EXPECT_EQ(DataFileExists("kids.json") ? ReadDataFile("kids.json") : "", kidsBefore)
        << "the step does not write the kid list";
    if (c.lastUsedKidId) {
        EXPECT_EQ(UserDataManager::Data()->account->lastUsedKidId, c.expectedCurrent);
        EXPECT_NE(ReadDataFile("localAccountData.json")
                      .find("\"lastUsedKidId\":" + std::to_string(c.expectedCurrent)),
                  std::string::npos)
            << "saved at once";
    } else {
        EXPECT_FALSE(DataFileExists("localAccountData.json"));
    }
}

// Signed out with several kids, a new kid is expected, one below the lowest negative id: {3, -2}
// gives -3, {3, 4} gives -1. Signed in, the first kid replaces the missing 55.
INSTANTIATE_TEST_SUITE_P(
    Table, KidChoiceAtStartup,
    ::testing::Values(ChoiceCase{"FreshInstall", std::nullopt, std::vector<int>{}, -1, 1},
                      ChoiceCase{"SignedOutOneKid", std::nullopt, std::vector<int>{9}, 9, 1},
                      ChoiceCase{"SignedOutTwoKidsNegative", std::nullopt, std::vector<int>{3, -2}, -3, 3},
                      ChoiceCase{"SignedOutTwoKidsPositive", std::nullopt, std::vector<int>{3, 4}, -1, 3},
                      ChoiceCase{"NullKidList", std::nullopt, std::nullopt, -1, 1},
                      ChoiceCase{"SignedInLastUsedFound", 2, std::vector<int>{1, 2, 3}, 2, 3},
                      ChoiceCase{"SignedInLastUsedMissingThreeKids", 55, std::vector<int>{1, 2, 3}, 1, 3},
                      ChoiceCase{"SignedInLastUsedMissingOneKid", 55, std::vector<int>{9}, 9, 1},
                      ChoiceCase{"SignedInNoKids", 55, std::vector<int>{}, -1, 1}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

} // namespace

/*
 * Drives the about page's account deletion from the button through the access gate and the
 * confirmation to the HTTP request, and checks the account and the page afterwards. The fixture
 * writes an environment document that leads the REST services to a local fake server, whose
 * request list shows whether anything was sent. Tests start the app, sign in if they need an
 * account, and then open the page. A parameterized test runs the same path with a successful and a
 * failing reply.
 */
#include "accounts/UserDataManager.h"
#include "accounts/api/ApiManager.h"
#include "core/AppHttp.h"
#include "core/config/EnvironmentConfig.h"
#include "core/windows/NoticeWindow.h"
#include "map/settings/AboutWindow.h"
#include "tests/map/settings/SettingsFixture.h"
#include "tests/support/FakeHttpServer.h"

#include <chrono>
#include <fstream>
#include <thread>

using namespace marivel;

namespace {

// The about page over a fake account server: the environment document points the REST services
// at it.
class AboutPageTest : public settings_test::SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        AppHttp::Install();
        const std::string port = std::to_string(server.Port());
        // With port 8080, BaseUrl becomes ".localhost:8080" with its leading dot, while the two
        // token addresses are complete URLs taken from the server.
        const std::string config =
            "{\"Scheme\":\"http://\",\"BaseUrl\":\".localhost:" + port + "\",\"AuthUrl\":\"" +
            server.Url("/oauth/token") + "\",\"RefreshTokenUrl\":\"" + server.Url("/oauth/refresh") +
            "\",\"clientId\":\"marivel-test\",\"accountSalt\":\"s4lt5\",\"clientSecret\":\"x\"}";
        auto folder = DataDir() / "resources";
        std::filesystem::create_directories(folder);
        // Both environments get the same configuration, so requests reach the fake server
        // whichever one is selected. The stream is a temporary that closes at the end of the
        // statement, so the document is complete on disk before the folder is put to use.
        std::ofstream(folder / "APIEnvironmentHolder.json")
            << "{\"environmentType\":0,\"stagingConfig\":" << config << ",\"productionConfig\":" << config
            << "}";
        EnvironmentConfig::UseResourcesFolder(folder);
        ApiManager::ResetForTests();
    }
    void TearDown() override {
        // The resources folder is set through a static call and outlives the fixture, so later
        // tests need the default put back.
        EnvironmentConfig::UseResourcesFolder(MARIVEL_DEFAULT_RESOURCES_DIR);
        SettingsFixture::TearDown();
    }
    // Fills in the token and user id directly, without a login request, so the server's request
    // list stays empty until a test deletes the account.
    void SignIn() {
        UserDataManager::Instance().OnProfileSecretUpdated({"a", 3600, "r", "bearer"});
        UserDataManager::Data()->account->userId = "u-42";
    }
    // Returns null if the page did not open, which the tests assert against before using it.
    AboutWindow* OpenAbout() {
        OpenSettings();
        Press("SettingsWindow/About");
        RunSeconds(kSwitch);
        return engine::GameObject::FindObjectOfType<AboutWindow>();
    }
    // The request needs real time: frames until the server has answered and the reply is read.
    void RunUntilAnswered(std::size_t requests) {
        // Running into the ten-second limit is no failure here; the caller's check of the request
        // count reports it.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (server.Requests().size() < requests && std::chrono::steady_clock::now() < deadline) {
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The server lists a request before the app has handled the reply, so 20 more frames over
        // at least 40 ms let the reply be read.
        for (int i = 0; i < 20; ++i) {
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    bool DeleteShown(AboutWindow& page) { return page.deleteButton->activeSelf(); }
    static std::size_t Notices() { return engine::GameObject::FindObjectsOfType<NoticeWindow>().size(); }

    // Constructed with the fixture, before SetUp runs, so its port is known when the configuration
    // is written.
    testing_support::FakeHttpServer server;
};

TEST_F(AboutPageTest, WithoutAnAccountThereIsNoDeleteControl) {
    StartApp();
    auto* page = OpenAbout();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(DeleteShown(*page));
}

TEST_F(AboutPageTest, ADeniedGateOrNoDeletesNothingAndEachPressStartsAfresh) {
    StartApp();
    SignIn();
    auto* page = OpenAbout();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(DeleteShown(*page));
    Press("AboutWindow/Panel/DeleteAccount");
    ASSERT_EQ(gate->gates.size(), 1u);
    gate->gates[0]->EventAccessDenied.Invoke();
    RunFrames(3);
    EXPECT_TRUE(engine::GameObject::FindObjectsOfType<ConfirmationWindow>().empty());

    Press("AboutWindow/Panel/DeleteAccount");
    // The list keeps the earlier gate, so the second press shows up as index 1 and the denied gate
    // is not used again.
    ASSERT_EQ(gate->gates.size(), 2u) << "a new gate";
    gate->gates[1]->EventAccessGranted.Invoke();
    RunFrames(3);
    Answer(false);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(UserDataManager::HasAccount());
    EXPECT_TRUE(DeleteShown(*page));
}

// One reply of the server and its expected outcome: the HTTP status, and whether the account is
// gone afterwards. The name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores.
struct DeletionCase {
    const char* name;
    int status;
    bool deleted;
};

class AboutPageDeletion : public AboutPageTest, public testing::WithParamInterface<DeletionCase> {};

TEST_P(AboutPageDeletion, ASuccessSignsOutAndAFailureStaysSilent) {
    StartApp();
    SignIn();
    server.SetReply("/3.1/delete.json", GetParam().status, "{}", "application/json");
    auto* page = OpenAbout();
    ASSERT_NE(page, nullptr);
    Press("AboutWindow/Panel/DeleteAccount");
    ASSERT_EQ(gate->gates.size(), 1u);
    gate->gates[0]->EventAccessGranted.Invoke();
    RunFrames(3);
    auto* confirmation = engine::GameObject::FindObjectOfType<ConfirmationWindow>();
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(confirmation->_descriptionLocalizer->entryPath, "app/delete_account_description");
    EXPECT_EQ(confirmation->_yesLocalizer->entryPath, "app/ok");
    Answer(true);
    RunUntilAnswered(1);
    // Exactly one request also means that the refused deletion is not tried again within the
    // frames run.
    EXPECT_EQ(server.Requests().size(), 1u);
    // With status 500, deleted is false, so the account must still exist and the delete control
    // must still show; with 200 both must be gone.
    EXPECT_EQ(UserDataManager::HasAccount(), !GetParam().deleted);
    EXPECT_EQ(DeleteShown(*page), !GetParam().deleted);
    EXPECT_EQ(Notices(), 0u) << "nothing is shown";
    EXPECT_EQ(OnlyPage(), "AboutWindow");
}

INSTANTIATE_TEST_SUITE_P(Replies, AboutPageDeletion,
                         testing::Values(DeletionCase{"Success", 200, true},
                                         DeletionCase{"Refused", 500, false}),
                         [](const testing::TestParamInfo<DeletionCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

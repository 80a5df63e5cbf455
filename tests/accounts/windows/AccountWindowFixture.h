/*
 * Gives window tests a working account environment: clean singletons, stored settings, an
 * in-memory credential store and a REST client aimed at a fake server. SetUp clears shared state,
 * writes the environment document, installs links and server steps, fills the picture lists and
 * then runs the manager's two init stages, in that order. Tests press buttons on windows they get
 * from Find, wait with RunUntil while the server answers, and read the outcome from the user data,
 * the message queue, the open notices or the saved files. TearDown resets the singletons again,
 * because they outlive a single test.
 */
#pragma once

#include "accounts/AccountsRegistrar.h"
#include "accounts/ServerMessageQueue.h"
#include "accounts/UserDataManager.h"
#include "accounts/api/APIRequest.h"
#include "accounts/api/ApiManager.h"
#include "accounts/windows/LoadProfilesWindow.h"
#include "accounts/windows/ProfileWindowManager.h"
#include "core/AppHttp.h"
#include "core/GlobalCoroutine.h"
#include "core/PlayerPrefs.h"
#include "core/config/EnvironmentConfig.h"
#include "core/platform/PlatformServices.h"
#include "core/windows/NoticeWindow.h"
#include "engine/render/Picture.h"
#include "engine/render/Sprite.h"
#include "engine/storage/CredentialStore.h"
#include "engine/storage/MemoryCredentialStore.h"
#include "engine/ui/Image.h"
#include "tests/core/windows/WindowFixture.h"
#include "tests/support/FakeRestServer.h"

#include <chrono>
#include <functional>
#include <thread>

namespace window_testing {

// The account and kid windows on the app's own templates and tables, with a fresh user data
// manager over the test's data folder, the global routine host, six badges and five colours, and
// the fake app server behind the REST client.
class AccountWindowFixture : public WindowFixture {
protected:
    static constexpr const char* kEmail = "ann@example.test";
    static constexpr const char* kPassword = "secret1";

    void SetUp() override {
        WindowFixture::SetUp();
        // Cleared here as well as in TearDown, so a test does not depend on how an earlier one in
        // the same process ended.
        marivel::PlayerPrefs::Reset();
        marivel::UserDataManager::ResetForTests();
        marivel::ServerMessageQueue::ResetForTests();
        marivel::ApiManager::ResetForTests();
        marivel::ProfileWindowManager::ResetForTests();
        credentials_ = std::make_shared<engine::MemoryCredentialStore>();
        // Keeps credentials in memory for the length of the test, so nothing reaches a real
        // credential store.
        engine::CredentialStore::SetCurrent(credentials_);
        marivel::AppHttp::Install();
        auto folder = DataDir() / "resources";
        std::filesystem::create_directories(folder);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the next line makes the folder current.
        std::ofstream(folder / "APIEnvironmentHolder.json") << rest.EnvironmentDocument("secret-77");
        marivel::EnvironmentConfig::UseResourcesFolder(folder);
        marivel::InstallAccountsLinks();
        marivel::UserDataManager::InstallServerSteps();
        // Routines started through GlobalCoroutine need this component in the scene to run them.
        engine::GameObject::Create("Host")->AddComponent<marivel::GlobalCoroutine>();
        for (int i = 0; i < 6; ++i) {
            // The flag is false for badge 4 alone, which makes it the locked one. A picker must
            // then offer 0, 1, 2, 3, 5, which shows whether ids are list indexes or positions on
            // screen.
            marivel::UserDataManager::AvatarForegrounds().push_back(
                {Picture("badge" + std::to_string(i)), i != 4});
        }
        for (int i = 0; i < 5; ++i) {
            // All five colours are unlocked, so in the colour picker position and id agree.
            marivel::UserDataManager::AvatarBackgrounds().push_back(
                {Picture("colour" + std::to_string(i)), true});
        }
        auto& manager = marivel::UserDataManager::Instance();
        // Init comes before late init, and both come after the links, the routine host and the
        // pictures, so start-up finds them in place.
        manager.ExecuteInit(nullptr);
        manager.ExecuteLateInit(nullptr);
        rest.AddAccount(kEmail, kPassword);
    }
    // The fake server is a member and so outlives this method; the managers are reset while it
    // still exists. The base is torn down last.
    void TearDown() override {
        marivel::ProfileWindowManager::ResetForTests();
        marivel::UserDataManager::ResetForTests();
        marivel::ServerMessageQueue::ResetForTests();
        marivel::ApiManager::ResetForTests();
        marivel::PlatformServices::Reset();
        // The test's own folder was current until now; later tests in the process go back to the
        // folder set at build time.
        marivel::EnvironmentConfig::UseResourcesFolder(MARIVEL_DEFAULT_RESOURCES_DIR);
        engine::CredentialStore::SetCurrent(nullptr);
        marivel::PlayerPrefs::Reset();
        WindowFixture::TearDown();
    }

    // A plain 4 by 4 picture is enough, since tests recognise a sprite by its name, such as
    // "colour3".
    static std::shared_ptr<engine::Sprite> Picture(const std::string& name) {
        return engine::Sprite::FromPicture(engine::Picture(4, 4, engine::Rgba8{90, 90, 200, 255}), name);
    }

    // Runs frames until the condition holds; the fake server needs real time. False (and a
    // failure) after 10 s.
    bool RunUntil(const std::function<bool()>& done) {
        // The steady clock keeps the limit right if the system time changes. The condition is
        // tested before the first frame, so one that already holds runs no frame at all.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "timed out";
                return false;
            }
            RunFrames(1);
            // Frames alone would spin without giving the server's answer real time to arrive.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Null when there is none. The pointer does not keep the object alive, so fetch it again after
    // a step that may have closed the window, or watch it through an engine::Ref.
    template <class T> static T* Find() {
        auto all = engine::GameObject::FindObjectsOfType<T>();
        return all.empty() ? nullptr : all.front();
    }
    template <class T> static int Count() {
        return static_cast<int>(engine::GameObject::FindObjectsOfType<T>().size());
    }
    // The description keys of the open notices, oldest first.
    static std::vector<std::string> Notices() {
        std::vector<std::string> keys;
        for (auto* notice : engine::GameObject::FindObjectsOfType<marivel::NoticeWindow>()) {
            // A notice without a localizer adds an empty key instead of being skipped, so the size
            // of the list is still the number of notices.
            keys.push_back(notice->_descriptionLocalizer ? notice->_descriptionLocalizer->entryPath : "");
        }
        return keys;
    }

    static std::string ReadFile(const std::filesystem::path& path) {
        // Binary mode keeps line ends as stored. A file that cannot be opened gives an empty text,
        // not a failure.
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static marivel::UserData& Data() { return *marivel::UserDataManager::Data(); }
    static const std::vector<std::shared_ptr<marivel::Kid>>& Kids() {
        // Static, so the returned reference stays valid when the user data has no kid list.
        static const std::vector<std::shared_ptr<marivel::Kid>> none;
        return Data().kids ? *Data().kids : none;
    }
    static std::vector<std::string> Queued() { return marivel::ServerMessageQueue::Instance().Summaries(); }

    testing_support::FakeRestServer rest;

private:
    std::shared_ptr<engine::MemoryCredentialStore> credentials_;
};

} // namespace window_testing

/*
 * Gives each account test a clean set of the process-wide managers and helpers for driving and
 * inspecting them. SetUp empties the static state and installs a credential store held in memory;
 * a test may then write data files, and StartUp makes the manager read them. Files have to be in
 * place before StartUp, since that is when they are loaded. TearDown clears the same state again,
 * so nothing carries over into tests that use other fixtures.
 */
#pragma once

#include "accounts/ServerMessageQueue.h"
#include "accounts/UserDataManager.h"
#include "accounts/api/APIRequest.h"
#include "accounts/api/ApiManager.h"
#include "core/GameManager.h"
#include "core/PlayerPrefs.h"
#include "core/ProgressNotifications.h"
#include "core/registry/NotBuilt.h"
#include "engine/storage/CredentialStore.h"
#include "engine/storage/MemoryCredentialStore.h"
#include "tests/support/EngineFixture.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

// A fresh data folder, a fresh user data manager, an in-memory credential store and empty seams.
class AccountsFixture : public EngineFixture {
protected:
    // The engine comes up first and the managers are reset before the new credential store is
    // installed, so no manager state from an earlier test meets the new store.
    void SetUp() override {
        EngineFixture::SetUp();
        marivel::PlayerPrefs::Reset();
        marivel::UserDataManager::ResetForTests();
        marivel::ServerMessageQueue::ResetForTests();
        marivel::ApiManager::ResetForTests();
        marivel::ProgressNotifications::playerProgressUpdated.Clear();
        marivel::GameManager::promptForLoginAtStartup = false;
        marivel::NotBuilt::Clear();
        credentials = std::make_shared<engine::MemoryCredentialStore>();
        engine::CredentialStore::SetCurrent(credentials);
    }
    // Runs in the opposite direction: the managers are reset while the store and the engine still
    // exist, then the store is detached, and the engine goes last.
    void TearDown() override {
        marivel::UserDataManager::ResetForTests();
        marivel::ServerMessageQueue::ResetForTests();
        marivel::ApiManager::ResetForTests();
        marivel::ProgressNotifications::playerProgressUpdated.Clear();
        engine::CredentialStore::SetCurrent(nullptr);
        marivel::PlayerPrefs::Reset();
        EngineFixture::TearDown();
    }

    // Runs the manager's start-up step, both passes.
    marivel::UserDataManager& StartUp() {
        auto& manager = marivel::UserDataManager::Instance();
        // The late pass must follow the first one. Calling StartUp again after ResetForTests
        // imitates the next launch on the same data.
        manager.ExecuteInit(nullptr);
        manager.ExecuteLateInit(nullptr);
        return manager;
    }

    void WriteDataFile(const std::string& name, const std::string& text) {
        // The name may include subfolders, which are created as needed. An existing file is
        // replaced, and binary mode keeps the bytes as given on each platform.
        std::filesystem::create_directories((DataDir() / name).parent_path());
        std::ofstream(DataDir() / name, std::ios::binary) << text;
    }
    std::string ReadDataFile(const std::string& name) const { return ReadFile(DataDir() / name); }
    bool DataFileExists(const std::string& name) const { return std::filesystem::exists(DataDir() / name); }

    // A file that can't be opened gives an empty string, the same as an empty file. A check that
    // some text is absent therefore also passes when the file is missing; DataFileExists tells the
    // two apart.
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static std::string Fixture(const std::string& name) {
        // The folder comes from a macro that the build must define.
        return ReadFile(std::filesystem::path(MARIVEL_TEST_FIXTURES_DIR) / "accounts" / name);
    }

    // The seam calls that start with the prefix, in order.
    static std::vector<std::string> CallsStartingWith(const std::string& prefix) {
        std::vector<std::string> calls;
        for (const std::string& call : marivel::NotBuilt::Calls()) {
            // Searching backwards from position 0 can match only at the start, so a call that has
            // the prefix further inside is left out.
            if (call.rfind(prefix, 0) == 0) {
                calls.push_back(call);
            }
        }
        return calls;
    }
    // The messages waiting in the server queue, as "ServerMessageQueue.UpdateStory(5, story3)".
    static std::vector<std::string> QueuedMessages() {
        std::vector<std::string> messages;
        for (const std::string& summary : marivel::ServerMessageQueue::Instance().Summaries()) {
            // The prefix gives queue entries the same form as the recorded seam calls, so both can
            // be compared with the same kind of text.
            messages.push_back("ServerMessageQueue." + summary);
        }
        return messages;
    }

    // Shared with the current credential store, so a test can read what was saved or set
    // failWrites while the code under test uses the same object.
    std::shared_ptr<engine::MemoryCredentialStore> credentials;
};

} // namespace testing_support

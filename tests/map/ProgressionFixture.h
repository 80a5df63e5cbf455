#pragma once

#include "accounts/AccountsRegistrar.h"
#include "accounts/UserDataManager.h"
#include "accounts/progress/PlayerProgress.h"
#include "accounts/store/StoreFile.h"
#include "core/GameManager.h"
#include "core/PlayerPrefs.h"
#include "core/ProgressNotifications.h"
#include "core/registry/NotBuilt.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticRegistrar.h"
#include "map/progression/MetaProgression.h"
#include "tests/support/EngineFixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace map_test {

// A real start-up run over a first scene holding the app manager and, on an
// object that survives scene loads, the progression model; the user data
// manager makes a device kid in the test's empty data folder.
class ProgressionFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ResetAll();
        // The accounts layer's services, as the app's registrars install them.
        marivel::InstallAccountsLinks();
        engine::SceneManager::Register("First", [this](engine::Scene&) {
            manager = engine::GameObject::Create("GameManager")->AddComponent<marivel::GameManager>();
            auto* holder = engine::GameObject::Create("Progression");
            engine::DontDestroyOnLoad(holder);
            model = holder->AddComponent<marivel::MetaProgression>();
        });
        progressUpdates =
            marivel::ProgressNotifications::playerProgressUpdated.Subscribe([this] { ++updates; });
    }
    void TearDown() override {
        marivel::ProgressNotifications::playerProgressUpdated.Unsubscribe(progressUpdates);
        EngineFixture::TearDown();
        ResetAll();
    }
    static void ResetAll() {
        marivel::GameManager::ResetForTests();
        marivel::MetaProgression::ResetForTests();
        marivel::UserDataManager::ResetForTests();
        marivel::PlayerPrefs::Reset();
        marivel::NotBuilt::Clear();
    }
    // Loads the first scene and lets the start-up run.
    void StartApp() {
        engine::SceneManager::LoadScene("First");
        RunFrames(2);
        ASSERT_TRUE(marivel::GameManager::startupRan);
        ASSERT_NE(Progress(), nullptr);
        updates = 0;
        marivel::NotBuilt::Clear();
    }
    static marivel::PlayerProgress* Progress() { return marivel::UserDataManager::CurrentKidProgress(); }
    int Stars(const std::string& achievementId) {
        auto* record = Progress()->GetAchievementProgress(achievementId);
        return record ? record->stars : 0;
    }
    int ProgressOf(const std::string& achievementId) {
        auto* record = Progress()->GetAchievementProgress(achievementId);
        return record ? record->progress : 0;
    }
    std::vector<std::string> QueuedAwards() const {
        std::vector<std::string> ids;
        for (const auto* a : model->achievementUINotificationQueue) {
            ids.push_back(a->achievement_id);
        }
        return ids;
    }
    // The kid list file as it is on disk now ("" when missing).
    static std::string KidsFileText() {
        std::ifstream in(marivel::StoreFile::GetDataPath(marivel::StoreFile::KidsFile), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    marivel::GameManager* manager = nullptr;
    marivel::MetaProgression* model = nullptr;
    int updates = 0;
    int progressUpdates = 0;
};

} // namespace map_test

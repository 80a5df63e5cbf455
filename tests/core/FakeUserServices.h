/*
 * Replaces the user settings and user data services with objects whose state lies in public
 * fields. Install() creates a fake, registers it as the link for its interface and returns the
 * same shared object, so a field the test changes later shows in the next call made through the
 * link. Setters either write such a field or append to a list for the test to inspect.
 */
#pragma once

#include "core/services/IActivityService.h"
#include "core/services/IProfileWindows.h"
#include "core/services/IUserDataService.h"
#include "core/services/IUserSettings.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// The settings of the user data as a test sets them; installed with Install().
struct FakeUserSettings : marivel::IUserSettings {
    // Empty means the settings hold no language. SetLanguage only appends to languagesSet and
    // leaves this value alone, so a test that wants the new language read back has to set it here.
    std::optional<marivel::Languages> language;
    std::vector<marivel::Languages> languagesSet;
    bool overflow = false;
    bool hideIntroBanner = true;
    bool narration = true;
    bool music = true;
    // Raised by the test alone: changing narration or music does not invoke the matching event, so
    // a test that simulates a switch has to do both.
    engine::Event<bool> narrationChanged;
    engine::Event<bool> musicChanged;

    std::optional<marivel::Languages> SettingsLanguage() override { return language; }
    void SetLanguage(marivel::Languages l) override { languagesSet.push_back(l); }
    bool TestTextOverFlow() override { return overflow; }
    void SetTestTextOverFlow(bool value) override { overflow = value; }
    void SetHideIntroBanner(bool value) override { hideIntroBanner = value; }
    bool IsNarrationEnabled() override { return narration; }
    bool IsBackgroundMusicEnabled() override { return music; }
    // Returned by reference so that subscribers attach to the very event the test raises.
    engine::Event<bool>& NarrationEnabledChanged() override { return narrationChanged; }
    engine::Event<bool>& BackgroundMusicEnabledChanged() override { return musicChanged; }

    static std::shared_ptr<FakeUserSettings> Install() {
        auto fake = std::make_shared<FakeUserSettings>();
        marivel::Link<marivel::IUserSettings>::Use(fake);
        return fake;
    }
};

// The user data service as a test sets it up.
struct FakeUserData : marivel::IUserDataService {
    // Not owned; the test keeps the step alive while the fake can hand it out. It is null unless
    // set.
    marivel::IScheduledStartup* startupStep = nullptr;
    bool hasAccount = false;
    std::function<void()> migrateGameplay;
    std::vector<std::string> storyUpdates;

    marivel::IScheduledStartup* StartupStep() override { return startupStep; }
    bool HasAccount() override { return hasAccount; }
    void MigrateGameplay() override {
        // Invoking an empty std::function throws, so without a hook the migration simply does
        // nothing.
        if (migrateGameplay) {
            migrateGameplay();
        }
    }
    void ServerUpdateStory(const std::string& storyId) override { storyUpdates.push_back(storyId); }

    static std::shared_ptr<FakeUserData> Install() {
        auto fake = std::make_shared<FakeUserData>();
        marivel::Link<marivel::IUserDataService>::Use(fake);
        return fake;
    }
};

} // namespace testing_support

#pragma once

#include "core/links/IParentGateWindow.h"
#include "core/links/ParentConsentGate.h"
#include "core/registry/Link.h"
#include "core/transitions/ScreenTransition.h"
#include "core/windows/ConfirmationWindow.h"
#include "core/windows/Window.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "map/MenuManager.h"
#include "map/settings/ManageStoriesWindow.h"
#include "tests/map/MapFixture.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace settings_test {

// A gate that no window answers: the test grants or denies it.
struct FakeGate : marivel::IParentGateWindow {
    std::shared_ptr<marivel::ParentConsentGate> Create() override {
        auto gate = std::make_shared<marivel::ParentConsentGate>();
        gates.push_back(gate);
        return gate;
    }
    std::vector<std::shared_ptr<marivel::ParentConsentGate>> gates;
};

// The app's map with the settings pages, a fake parental gate and a fake storage query.
class SettingsFixture : public map_test::MapFixture {
protected:
    static constexpr double kSwitch = 0.7; // two fades of 0.25 s and a frame or two

    void SetUp() override {
        MapFixture::SetUp();
        InstallFakes();
    }
    void TearDown() override {
        marivel::ManageStoriesWindow::UseStorageQuery(nullptr);
        MapFixture::TearDown();
    }
    void InstallFakes() {
        gate = std::make_shared<FakeGate>();
        marivel::Link<marivel::IParentGateWindow>::Use(gate);
        marivel::ManageStoriesWindow::UseStorageQuery([this](const std::filesystem::path&) { return space; });
    }
    // Presses the button at the object path (which must exist and be active).
    static void Press(const std::string& path) {
        auto* object = engine::GameObject::Find(path);
        ASSERT_NE(object, nullptr) << path;
        auto* button = object->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        button->Press();
    }
    void OpenSettings() {
        marivel::MenuManager::Instance()->OnClickSettingsButton();
        RunSeconds(kSwitch);
    }
    // Answers the only open confirmation.
    void Answer(bool yes) {
        auto windows = engine::GameObject::FindObjectsOfType<marivel::ConfirmationWindow>();
        ASSERT_EQ(windows.size(), 1u);
        yes ? windows[0]->OnClickedYesButton() : windows[0]->OnClickedNoButton();
        RunSeconds(0.6);
    }
    // Frames until `done` holds, with real time passing: catalog loads finish on the catalog's
    // own clock, which a slow build (sanitizers) makes longer than a fixed number of frames.
    void RunUntilLoaded(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(done());
    }
    static std::vector<marivel::Window*> Pages() {
        return engine::GameObject::FindObjectsOfType<marivel::Window>();
    }
    static std::size_t Fades() {
        return engine::GameObject::FindObjectsOfType<marivel::ScreenTransition>().size();
    }
    // The type name of the only page, or "" with none.
    static std::string OnlyPage() {
        auto pages = Pages();
        EXPECT_LE(pages.size(), 1u);
        return pages.empty() ? std::string() : pages.front()->TypeName();
    }

    std::shared_ptr<FakeGate> gate;
    std::optional<engine::StorageSpace> space = engine::StorageSpace{8'000'000'000ull, 2'000'000'000ull};
};

} // namespace settings_test

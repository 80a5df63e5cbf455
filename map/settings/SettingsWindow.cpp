/*
 * Builds the settings page and keeps its rows in step with the stored user data. Create makes the
 * page and Initialize fills it: rows first, then click handlers, then the current state, then the
 * change subscriptions. Narration and music presses write only to UserDataManager, and its change
 * events bring the new value back to the icons. Navigation presses are passed on as page events,
 * whereas the profile press acts here by logging out or opening the profile pages.
 */
#include "map/settings/SettingsWindow.h"

#include "accounts/UserDataManager.h"
#include "core/WindowManager.h"
#include "core/links/ParentConsentGate.h"
#include "core/prefabs/PrefabCacher.h"
#include "core/registry/Link.h"
#include "core/services/IProfileWindows.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "map/settings/SettingButtonWithText.h"
#include "map/settings/SettingIconButtonWithText.h"

namespace marivel {

namespace {

// Shared by the row's creation and by SetUserProfileSettings, so that both show the same icon set.
constexpr const char* kProfileSet = "Profile";

// A template because the two row classes each declare their own EventOnClick and share no base
// that has it. A null row, left by a missing template, is skipped, and the handler runs only if
// the page still exists when the press arrives.
template <class Row> void OnClick(Row* row, SettingsWindow* page, void (SettingsWindow::*handler)()) {
    if (!row) {
        return;
    }
    engine::Ref<SettingsWindow> self(page);
    row->EventOnClick.Subscribe([self, handler] {
        if (auto* p = self.Get()) {
            (p->*handler)();
        }
    });
}

} // namespace

SettingsWindow* SettingsWindow::Create() {
    auto* page = PrefabCacher::CreateInstance<SettingsWindow>(TemplateName);
    if (page) {
        // Stored before Initialize runs, so Instance() already finds the page while its rows are
        // being built. A later Create replaces the reference.
        instance_ = engine::Ref<SettingsWindow>(page);
        page->Initialize();
    }
    return page;
}

void SettingsWindow::Initialize() {
    engine::Ref<SettingsWindow> self(this);
    auto bind = [self](engine::Button* button, void (SettingsWindow::*handler)()) {
        if (button) {
            button->onClick.AddListener([self, handler] {
                if (auto* p = self.Get()) {
                    (p->*handler)();
                }
            });
        }
    };
    bind(_homeButton.Get(), &SettingsWindow::OnHomeButtonClicked);
    bind(_aboutButton.Get(), &SettingsWindow::OnAboutButtonClicked);

    // Without a container the rows go straight under the page, so an unbound field costs the
    // layout but not the rows.
    auto& parent = _buttonsContainer ? _buttonsContainer->transform() : transform();
    profileButton = engine::Ref<SettingIconButtonWithText>(
        SettingIconButtonWithText::Create("app/sign_in_or_sign_up", kProfileSet, parent));
    narrationButton = engine::Ref<SettingIconButtonWithText>(
        SettingIconButtonWithText::Create("app/narration", "Sound", parent));
    backgroundMusicButton = engine::Ref<SettingIconButtonWithText>(
        SettingIconButtonWithText::Create("app/background_music", "Music", parent));
    manageStoriesButton =
        engine::Ref<SettingButtonWithText>(SettingButtonWithText::Create("app/manage_stories", parent));
    languageButton =
        engine::Ref<SettingButtonWithText>(SettingButtonWithText::Create("app/language_text", parent));
    // The rows share their templates, so each object is named after its row for scripts.
    const std::pair<engine::Component*, const char*> names[] = {
        {profileButton.Get(), "ProfileRow"},       {narrationButton.Get(), "NarrationRow"},
        {backgroundMusicButton.Get(), "MusicRow"}, {manageStoriesButton.Get(), "ManageStoriesRow"},
        {languageButton.Get(), "LanguageRow"},
    };
    // A row whose template was missing is null here and is passed over; the others still get their
    // names.
    for (auto& [row, name] : names) {
        if (row) {
            row->gameObject()->setName(name);
        }
    }
    OnClick(profileButton.Get(), this, &SettingsWindow::OnProfileButtonClicked);
    OnClick(narrationButton.Get(), this, &SettingsWindow::OnNarrationButtonClicked);
    OnClick(backgroundMusicButton.Get(), this, &SettingsWindow::OnBackgroundMusicButtonClicked);
    OnClick(manageStoriesButton.Get(), this, &SettingsWindow::OnManageStoriesButtonClicked);
    OnClick(languageButton.Get(), this, &SettingsWindow::OnLanguageButtonClicked);

    SetUserProfileSettings();
    // The rows were created with the "Sound" and "Music" sets whatever the stored choice is. With
    // narration off, for example, this call swaps "Sound" for "SoundOff" before any change event
    // has been raised.
    SetNarrationButtonGraphicToActive(UserDataManager::IsNarrationEnabled());
    SetBackgroundMusicButtonGraphicToActive(UserDataManager::IsBackgroundMusicEnabled());
    // UserDataManager's events are not owned by the page and can outlast it, so the returned ids
    // are kept for Unsubscribe.
    musicSubscription_ = UserDataManager::EventBackgroundMusicEnabledChanged.Subscribe([self](bool on) {
        if (auto* p = self.Get()) {
            p->SetBackgroundMusicButtonGraphicToActive(on);
        }
    });
    narrationSubscription_ = UserDataManager::EventNarrationEnabledChanged.Subscribe([self](bool on) {
        if (auto* p = self.Get()) {
            p->SetNarrationButtonGraphicToActive(on);
        }
    });
}

void SettingsWindow::SetUserProfileSettings() {
    auto* row = profileButton.Get();
    if (!row) {
        return;
    }
    row->UpdateButtonIconSet(kProfileSet);
    if (UserDataManager::HasAccount()) {
        const auto* data = UserDataManager::Data();
        // An account without loaded data or without a username gives an empty label, not the
        // sign-in text, which would wrongly suggest that nobody is logged in.
        std::string name;
        if (data && data->account && data->account->username) {
            name = *data->account->username;
        }
        row->NoReallyOverrideTheText(name);
    } else {
        // Sets the source as well as the path, because NoReallyOverrideTheText leaves the label
        // with no source after an account name has been shown.
        row->OverrideText(LocalizationSource::App, "app/sign_in_or_sign_up");
    }
}

void SettingsWindow::SetNarrationButtonGraphicToActive(bool active) {
    if (auto* row = narrationButton.Get()) {
        row->UpdateButtonIconSet(active ? "Sound" : "SoundOff");
    }
}

void SettingsWindow::SetBackgroundMusicButtonGraphicToActive(bool active) {
    if (auto* row = backgroundMusicButton.Get()) {
        row->UpdateButtonIconSet(active ? "Music" : "MusicOff");
    }
}

// With an account the press means log out and must pass the parental consent window first; without
// one it opens the profile pages and closes this page.
void SettingsWindow::OnProfileButtonClicked() {
    if (UserDataManager::HasAccount()) {
        auto gate = WindowManager::CreateParentalConsentWindow();
        if (!gate) {
            return;
        }
        engine::Ref<SettingsWindow> self(this);
        gate->EventAccessGranted.Subscribe([self] {
            // Logging out does not depend on the page: if it closed while the consent window was
            // up, the log-out still happens and only the row refresh is skipped.
            UserDataManager::LogOutOfAccount();
            if (auto* p = self.Get()) {
                p->SetUserProfileSettings();
            }
        });
        return;
    }
    Link<IProfileWindows>::Get().OpenProfileStartup();
    // Comes last because it destroys this object; no member may be used afterwards.
    Dispose();
}

void SettingsWindow::OnNarrationButtonClicked() {
    // The icon is not touched here. It follows through the subscription made in Initialize, so a
    // change made elsewhere shows up in the same way.
    UserDataManager::SetNarrationEnabled(!UserDataManager::IsNarrationEnabled());
}

void SettingsWindow::OnBackgroundMusicButtonClicked() {
    UserDataManager::SetBackgroundMusicEnabled(!UserDataManager::IsBackgroundMusicEnabled());
}

// Reached from both Dispose and OnDestroy. Zero means no subscription, so clearing each id makes a
// second call do nothing.
void SettingsWindow::Unsubscribe() {
    if (musicSubscription_) {
        UserDataManager::EventBackgroundMusicEnabledChanged.Unsubscribe(musicSubscription_);
        musicSubscription_ = 0;
    }
    if (narrationSubscription_) {
        UserDataManager::EventNarrationEnabledChanged.Unsubscribe(narrationSubscription_);
        narrationSubscription_ = 0;
    }
}

void SettingsWindow::Dispose() {
    Unsubscribe();
    engine::DestroyImmediate(gameObject());
}

} // namespace marivel

/*
 * Lists the languages and changes the current one after a confirmation. Awake loads the English
 * app table and builds the list once that load succeeds. A chosen option is stored as the target
 * and starts Confirm, which either sets the language and raises EventGoBack or puts the toggles
 * back to the current language. DontConfirm is on during that reset so that it does not count as a
 * new choice.
 */
#include "map/settings/SelectLanguageWindow.h"

#include "accounts/UserDataManager.h"
#include "core/LocalizationManager.h"
#include "core/WindowManager.h"
#include "core/prefabs/PrefabCacher.h"
#include "core/windows/ConfirmationWindow.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/json/EnumNames.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "map/settings/LanguageOption.h"

#include <exception>

namespace marivel {

SelectLanguageWindow* SelectLanguageWindow::Create() {
    return PrefabCacher::CreateInstance<SelectLanguageWindow>(TemplateName);
}

void SelectLanguageWindow::Awake() {
    engine::Ref<SelectLanguageWindow> self(this);
    if (auto* back = buttonGoBack.Get()) {
        back->onClick.AddListener([self] {
            if (auto* page = self.Get()) {
                page->EventGoBack.Invoke();
            }
        });
    }
    auto& catalog = engine::ContentCatalog::Instance();
    // The back button is wired before this check, so a page left without its list can still be
    // closed.
    if (!catalog.HasKey(EnglishTable)) {
        engine::Log::Error("LanguageOptionsPopulator was not able to load the localizedStrings_app_en json");
        return;
    }
    auto load = catalog.LoadText(EnglishTable);
    // The table's text is not read here; its successful load is only the condition for building
    // the list.
    load->OnCompleted([self, load] {
        auto* page = self.Get();
        if (!page) {
            return;
        }
        if (!load->Succeeded()) {
            engine::Log::Error(
                "LanguageOptionsPopulator was not able to load the localizedStrings_app_en json");
            return;
        }
        page->BuildList();
    });
}

void SelectLanguageWindow::BuildList() {
    auto* group = GetComponent<engine::ToggleGroup>();
    auto& parent = languagesContainer ? languagesContainer->transform() : transform();
    std::size_t k = 0;
    engine::Ref<SelectLanguageWindow> self(this);
    for (const auto& code : LocalizationManager::GetAllPrefixes()) {
        // A prefix that names no value of Languages is skipped before a background is taken, so
        // the alternation of the shown rows is not disturbed.
        const auto parsed = engine::json::EnumFromName<Languages>(code);
        if (!parsed) {
            continue;
        }
        const Languages language = *parsed;
        std::shared_ptr<engine::Sprite> sprite;
        if (!plankBackgrounds.empty()) {
            sprite = engine::SpriteLibrary::Find(plankBackgrounds[k]);
            k = (k + 1) % plankBackgrounds.size();
        }
        LanguageOption* option = nullptr;
        try {
            option = LanguageOption::Create(language, sprite, parent);
        } catch (const std::exception& error) {
            // The list stops at an entry it cannot show; the page stays usable.
            engine::Log::Error("The language page cannot show " + code + ": " + error.what());
            break;
        }
        // The subscription follows Create, which has already switched on the current language;
        // doing it earlier could open a confirmation as soon as the page appears.
        option->EventLanguageSelected.Subscribe([self](Languages chosen) {
            if (auto* page = self.Get()) {
                page->OnLanguageSelected(chosen);
            }
        });
        if (group && option->langToggle) {
            option->langToggle->setGroup(group);
        }
        options_.emplace_back(option);
    }
    Invoke(
        [self] {
            // Position 1 is the top of the list. The page may close during the delay, hence the
            // check.
            if (auto* page = self.Get(); page && page->scrollRect) {
                page->scrollRect->setVerticalNormalizedPosition(1);
            }
        },
        ScrollToTopDelay);
}

void SelectLanguageWindow::OnLanguageSelected(Languages language) {
    // Toggles switched by Confirm's reset also arrive here and must not start another
    // confirmation.
    if (DontConfirm) {
        return;
    }
    // Confirm reads this field after the answer, not when it starts, so the value has to stay
    // untouched until then.
    _targetedLanguage = language;
    StartRoutine(Confirm());
}

engine::Routine<> SelectLanguageWindow::Confirm() {
    engine::Ref<SelectLanguageWindow> self(this);
    auto* window = WindowManager::CreateConfirmationWindow("app/mrv", "app/update_language_confirm",
                                                           "app/language_update_text", "app/cancel_text");
    // If the confirmation window cannot be created the answer stays no, and the toggles return to
    // the current language.
    bool yes = false;
    if (window) {
        yes = co_await window->WaitForDecision();
    }
    // The page may have gone during the wait, so its members are reached only through the checked
    // reference from here on.
    auto* page = self.Get();
    if (!page) {
        co_return;
    }
    if (yes) {
        UserDataManager::SetLanguage(page->_targetedLanguage);
        // The language is set before the event, so subscribers that react to it already find the
        // new choice in place.
        page->EventGoBack.Invoke();
        co_return;
    }
    // Turning the current language's toggle on again would otherwise reach OnLanguageSelected. The
    // flag covers the whole loop, and there is no wait before it is cleared, so a user's press
    // cannot be swallowed in between.
    page->DontConfirm = true;
    for (auto& option : page->options_) {
        // Options are held as references, and one that has been destroyed is passed over.
        if (auto* o = option.Get()) {
            o->RefreshState();
        }
    }
    page->DontConfirm = false;
}

void SelectLanguageWindow::SwapUI() {
    PrefabCacher::CreateInstance<SelectLanguageWindow>(TemplateName);
    engine::Destroy(gameObject());
}

void SelectLanguageWindow::Dispose() {
    EventGoBack.Clear();
    engine::DestroyImmediate(gameObject());
}

} // namespace marivel

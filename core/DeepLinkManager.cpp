/*
 * Handles two link flows. An incoming address is reduced to a story name, checked by loading that
 * story's data asset, and after a delay passed on as a click on the story's icon. For a tapped
 * scripture text, the current story's string table becomes CurrentDazidReferences; a single entry
 * opens directly, otherwise the list dialog is shown. OpenOtherApp and OpenDazidReference both
 * wait for ParentConsentGate before the browser opens.
 */
#include "core/DeepLinkManager.h"

#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/config/EnvironmentConfig.h"
#include "core/links/ParentConsentGate.h"
#include "core/links/ScriptureLinkListDialog.h"
#include "core/platform/AttributionFacade.h"
#include "core/platform/PlatformServices.h"
#include "core/services/IStoryIcons.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>

namespace marivel {

engine::Event<const std::string&>& DeepLinkManager::DeepLinkActivated() {
    static engine::Event<const std::string&> event;
    return event;
}

void DeepLinkManager::Awake() {
    Singleton<DeepLinkManager>::Awake();
    // The handler captures a bare this, so OnDestroy has to unsubscribe it before the manager goes
    // away.
    deepLinkSubscription_ =
        DeepLinkActivated().Subscribe([this](const std::string& url) { OnDeepLinkActivated(url); });
    if (!launchAddress.empty()) {
        OnDeepLinkActivated(launchAddress);
    } else {
        deeplinkURL = NoLink;
    }
}

void DeepLinkManager::OnDestroy() {
    DeepLinkActivated().Unsubscribe(deepLinkSubscription_);
    deepLinkSubscription_ = 0;
}

// "open/story7" gives "story7". "open/story7/" gives nothing because its last segment is empty,
// and so does "open/Story7" because of the capital. Text without a slash is taken whole.
std::optional<std::string> DeepLinkManager::StoryNameFromLink(const std::string& url) {
    size_t slash = url.rfind('/');
    std::string storyName = slash == std::string::npos ? url : url.substr(slash + 1);
    if (storyName.empty() || storyName.find("story") == std::string::npos) {
        return std::nullopt;
    }
    return storyName;
}

// DazidPath already ends in a slash, so the reference path is appended without one of its own.
std::string DeepLinkManager::WebDazidAddress(const std::string& referencePath) {
    return EnvironmentConfig::GetEnvironmentHolder().links.webDazidSite + DazidPath + referencePath;
}

void DeepLinkManager::OnDeepLinkActivated(const std::string& url) {
    deeplinkURL = url;
    auto storyName = StoryNameFromLink(url);
    if (!storyName) {
        engine::Log::Info("[DeepLinkManager] Deeplinking: " + url + " is not a valid story link.");
        return;
    }
    engine::Log::Info("[DeepLinkManager] Deeplinking: " + *storyName);
    // The catalog callbacks can run after this manager is destroyed, so they hold a Ref and test
    // it before starting the routine.
    engine::Ref<DeepLinkManager> self(this);
    auto& catalog = engine::ContentCatalog::Instance();
    catalog.Initialize()->OnCompleted([self, name = *storyName] {
        auto& catalog = engine::ContentCatalog::Instance();
        catalog.Load(name + "_data", engine::AssetType::Text,
                     [self, name](const engine::AssetHandle& handle) {
                         // The result is read before Release, since the handle is not to be used
                         // afterwards. The asset's content is not needed; the load only shows that
                         // the story exists.
                         bool loaded = handle->Succeeded();
                         engine::ContentCatalog::Instance().Release(handle);
                         std::string lower = name;
                         // The asset was looked up with the link's own spelling; only the name
                         // passed to OpenStory is lowercased. The unsigned char parameter matters,
                         // as std::tolower is undefined for negative values.
                         std::transform(lower.begin(), lower.end(), lower.begin(),
                                        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
                         if (!loaded) {
                             engine::Log::Info("Deeplinking to " + lower + ", invalid story.");
                             return;
                         }
                         engine::Log::Info("Deeplinking to " + lower + ", valid story.");
                         if (self) {
                             self->StartRoutine(self->OpenStory(lower));
                         }
                     });
    });
}

// Takes the name by value: the routine waits three seconds, long after the caller's string is
// gone.
engine::Routine<> DeepLinkManager::OpenStory(std::string storyName) {
    co_await engine::WaitForSeconds{3};
    Link<IStoryIcons>::Get().Click(storyName);
}

std::vector<std::pair<std::string, std::string>>
DeepLinkManager::ReferencesOf(const engine::json::Json& strings) {
    std::vector<std::pair<std::string, std::string>> references;
    if (!strings.is_object()) {
        return references;
    }
    // With the keys title, answer1, answer2, refA, refB, first moves to answer2 and then to refA,
    // so refA and refB are returned. If an answer key comes last, first reaches the end and the
    // result is empty.
    auto first = strings.begin();
    for (auto it = strings.begin(); it != strings.end(); ++it) {
        if (it.key().rfind("answer", 0) == 0) {
            first = std::next(it);
        }
    }
    for (auto it = first; it != strings.end(); ++it) {
        std::string shown = it->is_string() ? it->get<std::string>() : it->dump();
        if (!it->is_string()) {
            engine::Log::Warning("The reference \"" + it.key() + "\" has no text; its JSON is shown");
        }
        // One entry per shown text: a repeated text keeps its first reference.
        bool present = std::any_of(references.begin(), references.end(),
                                   [&](const auto& entry) { return entry.first == shown; });
        if (!present) {
            references.emplace_back(shown, it.key());
        }
    }
    return references;
}

// The callback runs before this returns, when CurrentDazidReferences already holds the new story's
// entries.
void DeepLinkManager::PrepareTheDictionary(int storynumber, std::function<void()> callback) {
    CurrentDazidReferences.clear();
    GetAllRefs(storynumber, std::move(callback));
}

void DeepLinkManager::GetAllRefs(int storynumber, std::function<void()> callback) {
    // The story's table has to be cached before it is asked for. A null result is treated like a
    // table without references, and the callback still runs.
    LocalizationManager::CacheStoryJson(storynumber);
    const engine::json::Json* strings = LocalizationManager::GetStoryStringsObject(storynumber);
    CurrentDazidReferences = strings ? ReferencesOf(*strings) : decltype(CurrentDazidReferences){};
    if (CurrentDazidReferences.empty()) {
        engine::Log::Info("Story " + std::to_string(storynumber) + " has no references");
    }
    if (callback) {
        callback();
    }
}

void DeepLinkManager::AttemptToHVLink() {
    if (!GameManager::currentStoryInt) {
        return;
    }
    DeepLinkManager* manager = Instance();
    if (!manager) {
        engine::Log::Error("A scripture text was tapped, but there is no DeepLinkManager");
        return;
    }
    engine::Ref<DeepLinkManager> self(manager);
    manager->PrepareTheDictionary(*GameManager::currentStoryInt, [self] {
        if (self) {
            self->DoTheThing();
        }
    });
}

// Exactly one reference skips the list and goes straight to the gate; no reference or several go
// to the dialog.
void DeepLinkManager::DoTheThing() {
    if (CurrentDazidReferences.size() == 1) {
        OpenOtherApp(CurrentDazidReferences.front().second, nullptr);
        return;
    }
    // With no reference the list opens empty.
    if (ScriptureLinkListDialog* dialog = ScriptureLinkListDialog::Create()) {
        dialog->Show();
    }
}

void DeepLinkManager::OpenOtherApp(const std::string& bRef, std::function<void()> errorCallback) {
    // The event goes out when the gate opens, before the adult answers.
    if (AttributionFacade* facade = AttributionFacade::Instance()) {
        // Outside a story the event carries story number 0.
        facade->HalvernOpened(
            GameManager::currentStoryInt.value_or(0),
            LocalizationManager::LanguageName(LocalizationManager::Instance().languageCode));
    } else {
        engine::Log::Warning("No attribution facade: \"salvation_plan_tapped\" was not sent");
    }
    auto gate = ParentConsentGate::Open();
    if (errorCallback) {
        gate->EventAccessDenied.Subscribe(std::move(errorCallback));
    }
    // The path is copied into the handler because the answer comes later, when
    // CurrentDazidReferences may have been refilled and bRef would dangle.
    gate->EventAccessGranted.Subscribe(
        [bRef] { PlatformServices::Browser().OpenURL(WebDazidAddress(bRef)); });
}

void DeepLinkManager::OpenDazidReference(const std::string& bRef) {
    auto gate = ParentConsentGate::Open();
    gate->EventAccessGranted.Subscribe(
        [bRef] { PlatformServices::Browser().OpenURL(WebDazidAddress(bRef)); });
}

// Steps through stories 1 to 40 at half-second intervals, about 20 seconds in all. Each step
// replaces CurrentDazidReferences, so story 40's entries remain at the end.
engine::Routine<> DeepLinkManager::TestAllStories() {
    for (int n = 1; n <= 40; ++n) {
        PrepareTheDictionary(n, nullptr);
        co_await engine::WaitForSeconds{0.5};
    }
}

} // namespace marivel

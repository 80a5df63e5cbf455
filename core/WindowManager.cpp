/*
 * Gives the app one place to open its windows from. Notices, confirmations, the consent gate and
 * the OpenVersewellWindow are created directly, while activity, map, profile and story windows go
 * through the interface that Link supplies at the moment of the call. Error codes pass through a
 * lookup table and end as ordinary notices, and the short activity calls build their text keys
 * before handing over to the ByDetails forms. Apart from that constant table, nothing is kept here
 * between calls.
 */
#include "core/WindowManager.h"

#include "core/links/OpenVersewellWindow.h"
#include "core/links/ParentConsentGate.h"
#include "core/registry/NotBuilt.h"
#include "core/services/IProfileWindows.h"
#include "core/windows/ConfirmationWindow.h"
#include "core/windows/IActivityWindows.h"
#include "core/windows/IMapWindows.h"
#include "core/windows/IStoryWindows.h"
#include "core/windows/NoticeWindow.h"

namespace marivel {

// The table is built on the first call and lives until the program ends, so the returned reference
// can be held. Codes match exactly, including case and blanks.
const std::map<std::string, std::string>& WindowManager::errorCodesToLocalizationKey() {
    // "NA_11116" (five digits) is the key the account windows raise while offline; the
    // e-mail key holds two blanks as the server sends it.
    static const std::map<std::string, std::string> table{
        {"NA_111115", "app/api_password_incorrect"},
        {"NA_111114", "app/api_account_not_found"},
        {"users.email.not_available", "app/api_account_exists"},
        {"users.password.less_than_minimum_value_6", "app/api_password_insufficient"},
        {"NA_111113", "app/api_invalid_username_password"},
        {"users.email.invalid email address", "app/api_invalid_email"},
        {"NA_11116", "app/offline_error"},
    };
    return table;
}

NoticeWindow* WindowManager::CreateNoticeWindow(const std::string& localizationKey) {
    return NoticeWindow::Create(localizationKey, NoticeTitleKey);
}

// Opens one notice per key in list order; a repeated key opens another, and an empty list opens
// none. The window pointers are dropped, so a caller that needs one uses CreateErrorWindow.
void WindowManager::CreateErrorWindows(const std::vector<std::string>& errorKeys) {
    for (const auto& key : errorKeys) {
        CreateErrorWindow(key);
    }
}

// Translates a code into a text key: "NA_111114" shows app/api_account_not_found, while a code
// outside the table, even an empty one, shows the fallback text.
NoticeWindow* WindowManager::CreateErrorWindow(const std::string& errorKey) {
    const auto& table = errorCodesToLocalizationKey();
    auto found = table.find(errorKey);
    return CreateNoticeWindow(found != table.end() ? found->second : FallbackErrorLocalizationKey);
}

ConfirmationWindow* WindowManager::CreateConfirmationWindow(const std::string& titleEntry,
                                                            const std::string& descriptionEntry,
                                                            const std::string& yesEntry,
                                                            const std::string& noEntry) {
    return ConfirmationWindow::Create(titleEntry, descriptionEntry, yesEntry, noEntry);
}

// Text keys come from the activity's name: "memory_match" gives app/memory_match_title and
// app/memory_match_intro. The name is not checked, so a new activity needs both entries under
// exactly these keys.
engine::Component* WindowManager::CreateActivityStartWindow(const std::string& activityName) {
    return CreateActivityStartWindowByDetails(activityName, "app/" + activityName + "_title",
                                              "app/" + activityName + "_intro", "app/play", "app/go_home");
}

engine::Component* WindowManager::CreateActivityStartWindowByDetails(const std::string& activityName,
                                                                     const std::string& titleEntry,
                                                                     const std::string& descriptionEntry,
                                                                     const std::string& actionEntry,
                                                                     const std::string& goHomeEntry) {
    // All five arguments are strings, so a swapped pair would still compile; keep the order title,
    // description, action, go home.
    return Link<IActivityWindows>::Get().CreateActivityStartWindow(activityName, titleEntry, descriptionEntry,
                                                                   actionEntry, goHomeEntry);
}

// Uses the same title, intro and button keys as the start window; an ending with its own wording
// has to call the ByDetails form.
engine::Component* WindowManager::CreateActivityEndWindow(const std::string& activityName) {
    return CreateActivityEndWindowByDetails(activityName, "app/" + activityName + "_title",
                                            "app/" + activityName + "_intro", "app/play", "app/go_home");
}

engine::Component* WindowManager::CreateActivityEndWindowByDetails(const std::string& activityName,
                                                                   const std::string& titleEntry,
                                                                   const std::string& descriptionEntry,
                                                                   const std::string& actionEntry,
                                                                   const std::string& goHomeEntry) {
    return Link<IActivityWindows>::Get().CreateActivityEndWindow(activityName, titleEntry, descriptionEntry,
                                                                 actionEntry, goHomeEntry);
}

// The source travels with the title key because the same path can be looked up in different
// tables; both are passed on unchanged.
engine::Component* WindowManager::CreateAwardCompleteWindow(LocalizationSource localizationSource,
                                                            const std::string& titleEntry) {
    return Link<IMapWindows>::Get().CreateAwardCompleteWindow(localizationSource, titleEntry);
}

engine::Component* WindowManager::CreateGemCollectedWindow(const CollectedItemInfo& item) {
    return Link<IMapWindows>::Get().CreateGemCollectedWindow(item);
}

// The caller receives a shared pointer here, unlike the raw pointers of the other calls, and so
// shares ownership of the gate for as long as it keeps the result.
std::shared_ptr<ParentConsentGate> WindowManager::CreateParentalConsentWindow() {
    return ParentConsentGate::Open();
}

void WindowManager::CreateStoryDownloadsWindow() {
    Link<IMapWindows>::Get().CreateStoryDownloadsWindow();
}

void WindowManager::CreateSettingsWindow() {
    Link<IMapWindows>::Get().CreateSettingsWindow();
}

void WindowManager::CreateProfileWindow() {
    Link<IProfileWindows>::Get().OpenProfileStartup();
}

// Neither the story number nor the question id is checked before being passed on, and no window is
// returned to the caller.
void WindowManager::CreateQuestionWindow(int storyId, const std::string& questionId) {
    Link<IStoryWindows>::Get().CreateQuestionWindow(storyId, questionId);
}

OpenVersewellWindow* WindowManager::CreateOpenVersewellWindow() {
    return OpenVersewellWindow::Create();
}

} // namespace marivel

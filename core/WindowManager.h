#pragma once

#include "core/localization/LocalizationSource.h"
#include "core/windows/CollectedItemInfo.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Component;
}

namespace marivel {

class ConfirmationWindow;
class ParentConsentGate;
class NoticeWindow;
class OpenVersewellWindow;

// The window factory: every feature raises its dialogs here. Windows that later layers
// build are reached through links; until they exist the call is recorded.
class WindowManager {
public:
    // The message of every server error key the table does not know.
    static constexpr const char* FallbackErrorLocalizationKey = "app/api_generic_error_message";
    // The title of every notice the factory opens: the app's name.
    static constexpr const char* NoticeTitleKey = "app/mrv";

    // Set while a question window or the gem pop-up is open.
    static inline bool modalDialogOpen = false;

    // Server error key (compared exactly) to message key.
    static const std::map<std::string, std::string>& errorCodesToLocalizationKey();

    // A notice with the given message key, titled with the app's name.
    static NoticeWindow* CreateNoticeWindow(const std::string& localizationKey);
    // One notice per error key, in list order (also when keys share a message).
    static void CreateErrorWindows(const std::vector<std::string>& errorKeys);
    static NoticeWindow* CreateErrorWindow(const std::string& errorKey);
    static ConfirmationWindow* CreateConfirmationWindow(const std::string& titleEntry,
                                                        const std::string& descriptionEntry,
                                                        const std::string& yesEntry,
                                                        const std::string& noEntry);

    // The activity start window with the keys "app/<name>_title", "app/<name>_intro", "app/play"
    // and "app/go_home", or with the given keys.
    static engine::Component* CreateActivityStartWindow(const std::string& activityName);
    static engine::Component* CreateActivityStartWindowByDetails(const std::string& activityName,
                                                                 const std::string& titleEntry,
                                                                 const std::string& descriptionEntry,
                                                                 const std::string& actionEntry,
                                                                 const std::string& goHomeEntry);
    // The activity end window, with the start window's keys or the given ones.
    static engine::Component* CreateActivityEndWindow(const std::string& activityName);
    static engine::Component* CreateActivityEndWindowByDetails(const std::string& activityName,
                                                               const std::string& titleEntry,
                                                               const std::string& descriptionEntry,
                                                               const std::string& actionEntry,
                                                               const std::string& goHomeEntry);
    // The award window whose award name is looked up in `localizationSource`.
    static engine::Component* CreateAwardCompleteWindow(LocalizationSource localizationSource,
                                                        const std::string& titleEntry);
    // The question window of a story's question.
    static void CreateQuestionWindow(int storyId, const std::string& questionId);
    static engine::Component* CreateGemCollectedWindow(const CollectedItemInfo& item);
    // Starts the profile flow on the global routine host.
    static void CreateProfileWindow();
    // A new parental gate; subscribe to its EventAccessGranted.
    static std::shared_ptr<ParentConsentGate> CreateParentalConsentWindow();
    static void CreateStoryDownloadsWindow();
    // Starts the settings' entry routine on the global routine host.
    static void CreateSettingsWindow();
    // The window that offers the maker's reading app (after the last story).
    static OpenVersewellWindow* CreateOpenVersewellWindow();
};

} // namespace marivel

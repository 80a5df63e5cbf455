#pragma once

#include "core/Languages.h"
#include "core/Singleton.h"
#include "core/downloads/ReadDownloadPrompt.h"
#include "core/downloads/StoryTitleAudioObject.h"
#include "core/startup/IScheduledStartup.h"
#include "engine/core/Routine.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class ContentRequest;
class Image;
} // namespace engine

namespace marivel {

// Downloads a story's narration (per language) and its optional art bundle
// from the content catalog, deletes them again, and keeps the download record
// "TitleAudioDlc.json": for every story, the languages it is on the device in.
// One instance lives for the whole run (it sits on the global-assets object),
// so downloads go on when the screen that started them closes. It is also the
// start-up step "DlcDownloadManager", registered when created.
//
// The record on disk is authoritative: IsAnyDownloaded and the deletion read
// it again. A record file that cannot be read is moved aside and the record
// starts again from the built-in defaults ("defaultAudioKeys").
class DlcDownloadManager : public SingletonPersistent<DlcDownloadManager>, public IScheduledStartup {
public:
    static constexpr const char* WorkingCopyName = "TitleAudioDlc.json";
    static constexpr const char* LastVersionKey = "lastVersion";
    static constexpr const char* DefaultsResource = "defaultAudioKeys.json";
    static constexpr const char* NarrationPathFormat = "sounds/narration_story%d_title.mp3";

    // Called when a download routine ends: true when every bundle arrived and
    // the language was recorded.
    using Completion = std::function<void(bool downloaded)>;

    // The catalog's web requests by address, since the hook was installed; finished ones are
    // dropped when the next request starts.
    static std::map<std::string, std::shared_ptr<engine::ContentRequest>>& WebRequests();
    // The full path of the working copy in the data folder.
    static std::string Workingcopy();

    float Weight() const override { return 0.5f; }
    // Starts the catalog's initialisation; when it ends, prepares the record,
    // installs the request hook and marks the manager initialised.
    void ExecuteInit(void* context) override;
    void ExecuteLateInit(void*) override {}
    bool IsInitialized() const { return initialized_; }

    // The narration key of a story in the current language: the catalog key of
    // the file the story's table gives for its title narration. Caches the
    // story's table first (blocking); empty when the table has no such entry.
    static std::string NarrationKey(int storyNumber);

    // Starts a download of the story's narration key (and its art bundle).
    // `progressBar` (may be null) is filled from 0 to 1 and its parent shown;
    // `cancelButton` (may be null) gets the cancel action.
    void DownloadStory(int storyNumber, std::string narrationKey, engine::Ref<engine::Image> progressBar,
                       Completion onComplete, engine::Ref<engine::Button> cancelButton);
    void DoDownloadForID(int storyNumber, engine::Ref<engine::Image> progressBar, Completion onComplete,
                         engine::Ref<engine::Button> cancelButton);
    // The read-time prompt (drawn by the map): ShowReadDlPrompt makes it for the icon's story
    // with the pop-up that asked and shows it; DownloadFromRead is its Download answer: the
    // progress view, then the story's download into the prompt's bar and cancel button, and the
    // prompt closes when the download has ended (whatever its outcome), if it still exists.
    void ShowReadDlPrompt(const StoryIcon& currentStoryIcon, StoryPanelSource source);
    void DownloadFromRead(int forStory, IReadDloadController& readDloadController);
    // Aborts the running bundle request of a narration download.
    void CancelDownload2(const std::string& narrationKey);
    // Deletes the story's downloaded narration bundles and clears all its languages.
    void DeleteLocal(int storyNumber);

    bool IsDownloaded(Languages lang, int storyNumber) const;
    bool IsDownloaded(int storyNumber) const;
    // Reads the record file again, then whether any language of the story is present.
    bool IsAnyDownloaded(int storyNumber);
    void SetDownloaded(Languages lang, int storyNumber);
    void SetDownloaded(int storyNumber);
    void SetCurrentLanguageDownloaded(int storyNumber);
    void ClearAllLanguages(int storyNumber);
    void ClearCurrentLanguageForStory(int forStory);
    // Deletes the working copy (memory is untouched).
    void ClearFlags();
    // Clears every cached content bundle, then the working copy.
    void ClearAllStories();

    void RefreshStoryDlcFlags();
    void InitializeWorkingCopy();
    void SaveStoryDlcFlags();

    void CheckWebRequestsForTracking();
    static void AddWebRequestCode(const std::shared_ptr<engine::ContentRequest>& request);

    const std::vector<StoryTitleAudioObject>& storyTitleAudioObjects() const {
        return storyTitleAudioObjects_;
    }
    const std::map<std::string, std::string>& nameToUrlEnd() const { return nameToUrlEnd_; }

    // The app version the record belongs to; tests set another.
    static std::string AppVersion();
    static inline std::string appVersionOverride;

    // Forgets the instance, the web requests and the hook, and gives the
    // app's content catalog a fresh state (tests and a fresh engine).
    static void ResetForTests();

    std::string TypeName() const override { return "DlcDownloadManager"; }

protected:
    void Awake() override;

private:
    engine::Routine<> DownloadRoutine(int storyNumber, std::string narrationKey, Languages language,
                                      engine::Ref<engine::Image> progressBar, Completion onComplete,
                                      engine::Ref<engine::Button> cancelButton);
    engine::Routine<> DeleteRoutine(int storyNumber);
    // Parses record text; false (nothing changed) when it is not a record list.
    bool ParseRecord(const std::string& text, std::string& error);
    void LoadDefaults();
    void MoveWorkingCopyAside(const std::string& reason);
    StoryTitleAudioObject& RecordFor(int storyNumber);
    const StoryTitleAudioObject* FindRecord(int storyNumber) const;
    static std::string LanguageName(Languages language);

    std::vector<StoryTitleAudioObject> storyTitleAudioObjects_;
    // The text parsed (or written) last and the records it reads as: the record is read again
    // before each question (one per story icon on the map), and the same text need not be
    // parsed again.
    std::string parsedText_;
    std::vector<StoryTitleAudioObject> parsedRecords_;
    // The records in memory are still parsedRecords_ (nothing changed them since), so the
    // same text again needs no copy.
    bool recordsAreParsed_ = false;
    std::map<std::string, std::string> nameToUrlEnd_;
    bool initialized_ = false;
    bool loaded_ = false;
};

} // namespace marivel

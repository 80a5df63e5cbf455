/*
 * Downloads, cancels and deletes story audio and art, and keeps a JSON record of the languages
 * present for each story. A download runs from DoDownloadForID through DownloadStory to
 * DownloadRoutine, which records it with SetDownloaded only on success. The record lives in
 * storyTitleAudioObjects_ and in the working copy; RefreshStoryDlcFlags reads the stored text into
 * memory and SaveStoryDlcFlags writes it back, so a change must be saved before the next refresh
 * or it is lost. Cancelling needs two tables: nameToUrlEnd_ from narration key to bundle, and
 * WebRequests from address to request.
 */
#include "core/downloads/DlcDownloadManager.h"
#include "core/stories/StoryId.h"

#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/PlayerPrefs.h"
#include "core/assets/AssetManager.h"
#include "core/downloads/DownloadAttribution.h"
#include "core/downloads/IManageStoriesList.h"
#include "core/services/IUserDataService.h"
#include "core/sound/SoundController.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/GatheredWrites.h"
#include "engine/templates/ResourceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <cstdio>

#ifndef MARIVEL_APP_VERSION
// Builds that define no version share this one, so going from one to another does not reset the
// download record.
#define MARIVEL_APP_VERSION "0.0.0"
#endif

namespace marivel {

namespace {

// A function-local static is made on first use and shared by the whole process; the reference lets
// the caller set it.
bool& HookInstalled() {
    static bool installed = false;
    return installed;
}

// Story 41's narration is catalogued under "gospel_story".
std::string CatalogNarrationKey(std::string key) {
    return StoryId::WithGospelName(std::move(key), StoryId(StoryId::Gospel).NarrationKey());
}

// Accepts an empty reference, as the bar may go with its screen while the download carries on.
void SetFill(const engine::Ref<engine::Image>& bar, float fill) {
    if (bar) {
        bar->fillAmount = fill;
    }
}

} // namespace

std::map<std::string, std::shared_ptr<engine::ContentRequest>>& DlcDownloadManager::WebRequests() {
    static std::map<std::string, std::shared_ptr<engine::ContentRequest>> requests;
    return requests;
}

std::string DlcDownloadManager::Workingcopy() {
    return (engine::DataFolder::Current().Root() / WorkingCopyName).string();
}

std::string DlcDownloadManager::AppVersion() {
    return appVersionOverride.empty() ? std::string(MARIVEL_APP_VERSION) : appVersionOverride;
}

std::string DlcDownloadManager::LanguageName(Languages language) {
    return LocalizationManager::LanguageName(language);
}

void DlcDownloadManager::Awake() {
    SingletonPersistent<DlcDownloadManager>::Awake();
    // A second instance must not register, or startup would run on an object that is not the
    // shared one.
    if (IsDuplicate()) {
        return;
    }
    GameManager::RegisterStartup("DlcDownloadManager", this);
}

void DlcDownloadManager::ExecuteInit(void*) {
    auto initialization = engine::ContentCatalog::Instance().Initialize();
    engine::Ref<DlcDownloadManager> self(this);
    // The work waits for the catalog, and initialized_ is set last, so it turns true only once the
    // record is loaded and the hook is in place.
    initialization->OnCompleted([self] {
        if (!self) {
            return;
        }
        self->InitializeWorkingCopy();
        self->CheckWebRequestsForTracking();
        self->initialized_ = true;
    });
}

// ---- The download record ----

void DlcDownloadManager::InitializeWorkingCopy() {
    auto& prefs = PlayerPrefs::Get();
    const std::string version = AppVersion();
    if (prefs.GetString(LastVersionKey) != version) {
        // Every app update starts again from the default record.
        prefs.SetString(LastVersionKey, version);
        prefs.Save();
        std::string error;
        if (!engine::GatheredWrites::Remove(engine::DataFolder::Current(), WorkingCopyName, &error)) {
            engine::Log::Error("The download record " + Workingcopy() + " could not be deleted: " + error);
        }
    }
    auto read = engine::GatheredWrites::Read(engine::DataFolder::Current(), WorkingCopyName);
    // An empty file counts as no record and goes straight to the defaults; text that does not
    // parse is set aside first.
    if (read.Ok() && !read.contents.empty()) {
        std::string error;
        if (ParseRecord(read.contents, error)) {
            return;
        }
        MoveWorkingCopyAside(error);
    } else if (read.status == engine::FileReadResult::Status::Failed) {
        MoveWorkingCopyAside(read.error);
    }
    LoadDefaults();
    // Saved at once, so that the next refresh finds a working copy and does not come back here.
    SaveStoryDlcFlags();
}

void DlcDownloadManager::RefreshStoryDlcFlags() {
    auto read = engine::GatheredWrites::Read(engine::DataFolder::Current(), WorkingCopyName);
    if (!read.Ok() || read.contents.empty()) {
        // No file, an empty one or a failed read all lead to InitializeWorkingCopy. After a failed
        // read the file is moved aside first, because InitializeWorkingCopy reads the same name
        // again.
        if (read.status == engine::FileReadResult::Status::Failed) {
            MoveWorkingCopyAside(read.error);
        }
        InitializeWorkingCopy();
        return;
    }
    std::string error;
    if (!ParseRecord(read.contents, error)) {
        MoveWorkingCopyAside(error);
        InitializeWorkingCopy();
    }
}

void DlcDownloadManager::SaveStoryDlcFlags() {
    std::string error;
    std::string text = engine::json::ToString(storyTitleAudioObjects_);
    // Gathered: a change set that saves the record several times in one frame writes it once,
    // after the frame, off the main thread.
    if (!engine::GatheredWrites::Write(engine::DataFolder::Current(), WorkingCopyName, text, &error)) {
        engine::Log::Error("The download record " + Workingcopy() + " could not be saved: " + error);
        // parsedText_ and parsedRecords_ are left alone: they still describe the last text read or
        // saved, not the one that failed.
        return;
    }
    // The text just written reads back as these records: the next question that finds it
    // unchanged on disk needs no parse of it.
    parsedText_ = std::move(text);
    parsedRecords_ = storyTitleAudioObjects_;
    recordsAreParsed_ = true;
}

bool DlcDownloadManager::ParseRecord(const std::string& text, std::string& error) {
    // Unchanged text needs no parsing. If RecordFor has handed out a record since, the list may
    // hold unsaved changes, and the parsed copy replaces it so that memory matches the stored text
    // again.
    if (!parsedText_.empty() && text == parsedText_) {
        if (!recordsAreParsed_) {
            storyTitleAudioObjects_ = parsedRecords_;
            recordsAreParsed_ = true;
        }
        loaded_ = true;
        return true;
    }
    auto read = engine::json::FromString<std::vector<StoryTitleAudioObject>>(text);
    if (!read.Ok()) {
        error = read.error;
        return false;
    }
    if (!read.value) {
        error = "it holds no record list";
        return false;
    }
    storyTitleAudioObjects_ = std::move(*read.value);
    parsedText_ = text;
    // A separate copy, because callers can change the live list through RecordFor.
    parsedRecords_ = storyTitleAudioObjects_;
    recordsAreParsed_ = true;
    loaded_ = true;
    return true;
}

void DlcDownloadManager::LoadDefaults() {
    auto text = engine::ResourceStore::Shared().LoadText(DefaultsResource);
    // Stands as the reason when the resource is missing; ParseRecord replaces it when the text is
    // there but cannot be read.
    std::string error = "the built-in resource is missing";
    if (!text || !ParseRecord(*text, error)) {
        engine::Log::Error(std::string("The default download record ") + DefaultsResource +
                           " could not be read (" + error + "); every story starts without a record");
        storyTitleAudioObjects_.clear();
        recordsAreParsed_ = false;
        // Counts as loaded even when empty, so RecordFor adds entries instead of reading again.
        loaded_ = true;
    }
}

void DlcDownloadManager::MoveWorkingCopyAside(const std::string& reason) {
    const auto folder = engine::DataFolder::Current();
    auto source = folder.PathOf(WorkingCopyName);
    if (!source) {
        return;
    }
    // Never overwrite an earlier broken copy: each one is kept for inspection.
    std::filesystem::path target;
    for (int n = 0;; ++n) {
        target = *source;
        // The names run .corrupt, .corrupt-1, .corrupt-2 and so on, up to the first one free.
        target += n == 0 ? std::string(".corrupt") : ".corrupt-" + std::to_string(n);
        std::error_code exists;
        if (!std::filesystem::exists(target, exists)) {
            break;
        }
    }
    std::error_code ec;
    std::filesystem::rename(*source, target, ec);
    if (ec) {
        engine::Log::Error("The unreadable download record " + source->string() + " (" + reason +
                           ") could not be moved aside: " + ec.message() + "; it is replaced");
        // Removed if it cannot be renamed; left in place, it would be read and fail again.
        engine::GatheredWrites::Remove(folder, WorkingCopyName);
        return;
    }
    engine::Log::Error("The download record " + source->string() + " could not be read (" + reason +
                       "); it was moved to " + target.string() + " and starts again from the defaults");
}

const StoryTitleAudioObject* DlcDownloadManager::FindRecord(int storyNumber) const {
    for (const auto& record : storyTitleAudioObjects_) {
        if (record.StoryNumber == storyNumber) {
            return &record;
        }
    }
    return nullptr;
}

// Finds or adds the story's record. The reference is good only until the list next grows or is
// reloaded, and the caller must save after changing it.
StoryTitleAudioObject& DlcDownloadManager::RecordFor(int storyNumber) {
    if (!loaded_) {
        RefreshStoryDlcFlags();
    }
    // The caller may change the record it gets.
    recordsAreParsed_ = false;
    for (auto& record : storyTitleAudioObjects_) {
        if (record.StoryNumber == storyNumber) {
            return record;
        }
    }
    engine::Log::Warning("The download record has no entry for story " + std::to_string(storyNumber) +
                         "; a new one is added");
    StoryTitleAudioObject record;
    record.StoryNumber = storyNumber;
    storyTitleAudioObjects_.push_back(std::move(record));
    return storyTitleAudioObjects_.back();
}

// Answers from memory without reading the stored record, so it is false for every story until a
// record list has been loaded.
bool DlcDownloadManager::IsDownloaded(Languages lang, int storyNumber) const {
    const auto* record = FindRecord(storyNumber);
    return record && record->Has(lang);
}

bool DlcDownloadManager::IsDownloaded(int storyNumber) const {
    return IsDownloaded(LocalizationManager::Instance().GetCurrentLanguageCode(), storyNumber);
}

bool DlcDownloadManager::IsAnyDownloaded(int storyNumber) {
    // Reads the working copy first, unlike IsDownloaded.
    RefreshStoryDlcFlags();
    const auto* record = FindRecord(storyNumber);
    return record && record->AnyAudioPresent();
}

void DlcDownloadManager::SetDownloaded(Languages lang, int storyNumber) {
    DownloadAttribution::StoryDownloadSuccess(storyNumber, LanguageName(lang));
    auto& record = RecordFor(storyNumber);
    // A language is listed once, however often the story is downloaded; the save and the server
    // update happen each time.
    if (!record.Has(lang)) {
        record.LanguagesPresent.push_back(lang);
    }
    SaveStoryDlcFlags();
    Link<IUserDataService>::Get().ServerUpdateStory(StoryId(storyNumber).Key());
}

void DlcDownloadManager::SetDownloaded(int storyNumber) {
    SetCurrentLanguageDownloaded(storyNumber);
}

void DlcDownloadManager::SetCurrentLanguageDownloaded(int storyNumber) {
    SetDownloaded(LocalizationManager::Instance().GetCurrentLanguageCode(), storyNumber);
}

void DlcDownloadManager::ClearAllLanguages(int storyNumber) {
    RecordFor(storyNumber).LanguagesPresent.clear();
    SaveStoryDlcFlags();
}

void DlcDownloadManager::ClearCurrentLanguageForStory(int forStory) {
    std::erase(RecordFor(forStory).LanguagesPresent,
               LocalizationManager::Instance().GetCurrentLanguageCode());
    SaveStoryDlcFlags();
}

// Deletes only the stored record. The list in memory stays until the next refresh, which finds no
// file and starts from the defaults.
void DlcDownloadManager::ClearFlags() {
    const auto folder = engine::DataFolder::Current();
    // A gathered write may still be waiting with no file on disk yet, so it counts as a working
    // copy too.
    if (engine::GatheredWrites::Pending(folder, WorkingCopyName) || folder.Exists(WorkingCopyName)) {
        engine::GatheredWrites::Remove(folder, WorkingCopyName);
        engine::Log::Info("working copy : " + Workingcopy() + " deleted.");
    } else {
        engine::Log::Info("working copy : " + Workingcopy() + " not found");
    }
}

void DlcDownloadManager::ClearAllStories() {
    engine::ContentCatalog::Instance().ClearBundleCache();
    ClearFlags();
}

// ---- The request hook ----

void DlcDownloadManager::CheckWebRequestsForTracking() {
    // Called at startup and before each download; the flag keeps a second call from adding the
    // hook twice.
    if (HookInstalled()) {
        return;
    }
    engine::ContentCatalog::Instance().AddRequestHook(&DlcDownloadManager::AddWebRequestCode);
    HookInstalled() = true;
}

void DlcDownloadManager::AddWebRequestCode(const std::shared_ptr<engine::ContentRequest>& request) {
    // Only running requests can be cancelled; finished ones are let go, so the
    // map does not hold every request (and its buffers) of the whole run.
    std::erase_if(WebRequests(), [](const auto& item) { return item.second->IsDone(); });
    // Keyed by full address, which CancelDownload2 searches by its ending; a new request for the
    // same address takes the place of the old one.
    WebRequests()[request->Url()] = request;
}

// ---- Downloads ----

std::string DlcDownloadManager::NarrationKey(int storyNumber) {
    LocalizationManager::CacheStoryJson(storyNumber);
    char path[64];
    // snprintf keeps at most 63 characters and the terminator, so a long path is cut short and
    // cannot overrun the buffer.
    std::snprintf(path, sizeof path, NarrationPathFormat, storyNumber);
    auto file = SoundController::GetLocalizedStoryAudioFileName(storyNumber, path);
    if (!file) {
        return {};
    }
    return AssetManager::GetAssetLoadingName(*file);
}

void DlcDownloadManager::DownloadStory(int storyNumber, std::string narrationKey,
                                       engine::Ref<engine::Image> progressBar, Completion onComplete,
                                       engine::Ref<engine::Button> cancelButton) {
    // Fixed at the start, so switching language during the download does not change which language
    // is recorded.
    const Languages language = LocalizationManager::Instance().GetCurrentLanguageCode();
    DownloadAttribution::StoryDownloadStart(storyNumber, LanguageName(language));
    CheckWebRequestsForTracking();
    // The routine outlives this call, so it takes its arguments by value.
    StartRoutine("DownloadStory",
                 DownloadRoutine(storyNumber, std::move(narrationKey), language, std::move(progressBar),
                                 std::move(onComplete), std::move(cancelButton)));
}

void DlcDownloadManager::DoDownloadForID(int storyNumber, engine::Ref<engine::Image> progressBar,
                                         Completion onComplete, engine::Ref<engine::Button> cancelButton) {
    std::string key = NarrationKey(storyNumber);
    if (key.empty()) {
        engine::Log::Error("Story " + std::to_string(storyNumber) +
                           " has no title narration in its string table; nothing is downloaded");
        // The callback is told of the failure too, or a prompt waiting for it would stay open.
        if (onComplete) {
            onComplete(false);
        }
        return;
    }
    DownloadStory(storyNumber, std::move(key), std::move(progressBar), std::move(onComplete),
                  std::move(cancelButton));
}

void DlcDownloadManager::ShowReadDlPrompt(const StoryIcon& currentStoryIcon, StoryPanelSource source) {
    IReadDloadController* prompt = Link<IReadDownloadPrompts>::Get().Create();
    if (!prompt) {
        return;
    }
    prompt->SetForStory(currentStoryIcon.storyNumber);
    prompt->SetSource(source);
    prompt->Show();
}

void DlcDownloadManager::DownloadFromRead(int forStory, IReadDloadController& readDloadController) {
    readDloadController.ShowProgressView();
    auto cancel = readDloadController.CancelButton();
    // Listeners from an earlier download go; DownloadRoutine adds the new one once the bundle is
    // known.
    if (auto* button = cancel.Get()) {
        button->onClick.RemoveAllListeners();
    }
    // controller is a raw pointer and cannot tell whether its object still exists; prompt is a
    // checked reference to the component and is tested before the pointer is used.
    engine::Ref<engine::Component> prompt = readDloadController.Self();
    IReadDloadController* controller = &readDloadController;
    DoDownloadForID(
        forStory, readDloadController.ProgressBar(),
        [prompt, controller](bool) {
            // The prompt goes with the map scene; a download that ends after it is gone is still
            // recorded by the routine, and only the closing is skipped.
            if (prompt) {
                controller->Close();
            }
        },
        cancel);
}

// Runs over many frames: looks up the narration, sets up the cancel button, downloads the art and
// then the narration, and records the result if both succeeded. onComplete, if given, is called
// once, at the early exit or at the end.
engine::Routine<> DlcDownloadManager::DownloadRoutine(int storyNumber, std::string narrationKey,
                                                      Languages language,
                                                      engine::Ref<engine::Image> progressBar,
                                                      Completion onComplete,
                                                      engine::Ref<engine::Button> cancelButton) {
    auto& catalog = engine::ContentCatalog::Instance();
    SetFill(progressBar, 0);
    narrationKey = CatalogNarrationKey(std::move(narrationKey));

    auto narration = catalog.LoadLocations(narrationKey);
    narration->WaitForCompletion();
    // A key with no location cannot be downloaded, so the routine ends here with onComplete(false)
    // and leaves the record alone.
    if (narration->Result().empty()) {
        engine::Log::Error("The narration " + narrationKey + " of story " + std::to_string(storyNumber) +
                           " is in no loaded catalog; nothing is downloaded");
        if (cancelButton) {
            cancelButton->onClick.RemoveAllListeners();
        }
        if (onComplete) {
            onComplete(false);
        }
        co_return;
    }
    const auto& first = narration->Result().front();
    if (!first.dependencies.empty()) {
        // Remembers the key of the first bundle the narration depends on; CancelDownload2 later
        // looks for a request whose address ends with it.
        nameToUrlEnd_[narrationKey] = first.dependencies.front().primaryKey;
        if (cancelButton) {
            cancelButton->onClick.RemoveAllListeners();
            engine::Ref<DlcDownloadManager> self(this);
            cancelButton->onClick.AddListener([self, narrationKey] {
                if (self) {
                    self->CancelDownload2(narrationKey);
                }
            });
        }
    } else {
        engine::Log::Info("The narration " + narrationKey + " is packaged with the app; nothing to cancel");
        if (cancelButton) {
            cancelButton->onClick.RemoveAllListeners();
        }
    }
    if (progressBar && progressBar->gameObject()->parent()) {
        progressBar->gameObject()->parent()->SetActive(true);
    }

    const std::string artKey = "artdlcstory" + std::to_string(storyNumber);
    auto art = catalog.LoadLocations(artKey);
    art->WaitForCompletion();
    // Art is optional: without it the narration fills the whole bar, with it each takes half.
    const bool hasArt = !art->Result().empty();
    std::string failure;
    if (hasArt) {
        auto artDownload = catalog.DownloadDependencies(artKey);
        engine::Log::Info("Pre-downloading Art Assets for " + artKey);
        while (!artDownload->IsDone()) {
            SetFill(progressBar, 0.5f * artDownload->Progress());
            co_await engine::NextFrame{};
        }
        // An art failure does not stop the narration from being fetched, but it keeps the story
        // from being recorded.
        if (!artDownload->Succeeded()) {
            failure = artDownload->Error();
        }
    }

    auto download = catalog.DownloadDependencies(narrationKey);
    while (!download->IsDone()) {
        // With art, narration progress 0.4 shows as 0.5 + 0.5 × 0.4 = 0.7; without art it shows as
        // 0.4.
        SetFill(progressBar, hasArt ? 0.5f + 0.5f * download->Progress() : download->Progress());
        co_await engine::NextFrame{};
    }
    if (failure.empty() && !download->Succeeded()) {
        failure = download->Error();
    }

    // Only a complete download is recorded: a failed or cancelled one leaves
    // the story as it was, so the reader is offered the download again.
    const bool downloaded = failure.empty();
    if (downloaded) {
        // Recorded before onComplete runs, so a callback that asks about the story gets the new
        // state.
        SetDownloaded(language, storyNumber);
        SetFill(progressBar, 1);
    } else {
        engine::Log::Error("The download of story " + std::to_string(storyNumber) + " (" + narrationKey +
                           ") did not complete: " + failure + "; it is not recorded");
    }
    if (onComplete) {
        onComplete(downloaded);
    }
}

void DlcDownloadManager::CancelDownload2(const std::string& narrationKeyGiven) {
    const std::string narrationKey = CatalogNarrationKey(narrationKeyGiven);
    auto entry = nameToUrlEnd_.find(narrationKey);
    if (entry == nameToUrlEnd_.end()) {
        engine::Log::Warning("Cancel: the narration key " + narrationKey + " matches no bundle");
        return;
    }
    const std::string bundleKey = entry->second;
    for (const auto& [address, request] : WebRequests()) {
        // The size test comes first: for a shorter address the subtraction would wrap round and
        // compare would throw. A bundle key a_1.bundle matches an address that ends in a_1.bundle.
        if (address.size() >= bundleKey.size() &&
            address.compare(address.size() - bundleKey.size(), bundleKey.size(), bundleKey) == 0) {
            request->Abort();
            // Once aborted, the key is forgotten, so a second cancel only logs a warning until a
            // new download starts.
            nameToUrlEnd_.erase(entry);
            engine::Log::Info("Aborted Download of " + narrationKey);
            return;
        }
    }
    engine::Log::Info("Not Found");
}

// ---- Deletion ----

void DlcDownloadManager::DeleteLocal(int storyNumber) {
    DownloadAttribution::StoryDelete(storyNumber,
                                     LanguageName(LocalizationManager::Instance().GetCurrentLanguageCode()));
    engine::Ref<DlcDownloadManager> self(this);
    // Clearing by key needs the catalog, so the routine starts only after initialisation.
    engine::ContentCatalog::Instance().Initialize()->OnCompleted([self, storyNumber] {
        if (self) {
            self->StartRoutine("DeleteLocal", self->DeleteRoutine(storyNumber));
        }
    });
}

engine::Routine<> DlcDownloadManager::DeleteRoutine(int storyNumber) {
    RefreshStoryDlcFlags();
    // A copy, because the list may be reloaded or grow while the loop waits between frames.
    const auto keys = RecordFor(storyNumber).LocalizedAudioKeys;
    for (const auto& [language, catalogKey] : keys) {
        // A key in no catalog is only logged, so the other languages are still cleared.
        if (!engine::ContentCatalog::Instance().ClearDependencyCache(CatalogNarrationKey(catalogKey))) {
            engine::Log::Warning("Delete: no loaded catalog lists " + catalogKey + " (" + language + ")");
        }
        co_await engine::NextFrame{};
    }
    // The art bundle serves every language, and every language goes: free it too.
    const std::string artKey = "artdlcstory" + std::to_string(storyNumber);
    // Stories without art have no such key and are passed over.
    if (engine::ContentCatalog::Instance().HasKey(artKey)) {
        engine::ContentCatalog::Instance().ClearDependencyCache(artKey);
    }
    // Cleared and saved before the list refreshes, so that the list can show the new state.
    ClearAllLanguages(storyNumber);
    Link<IManageStoriesList>::Get().RefreshStoryList();
}

// Returns the static state to its start. The hook flag is cleared together with the catalog reset,
// so the next check adds the hook again.
void DlcDownloadManager::ResetForTests() {
    instance_ = {};
    WebRequests().clear();
    HookInstalled() = false;
    appVersionOverride.clear();
    engine::ContentCatalog::Instance().Reset();
}

} // namespace marivel

/*
 * Runs one reading of a story as a chain of coroutines. Start launches Initialise, which loads and
 * checks the data and builds the first page; each later turn goes through PageChange, which covers
 * the screen and uses the same PageBuild. While loadingPage is set, page turns are ignored, and
 * _closed ends the reading for good. Data that cannot be used leads to CloseAfterBadData, which
 * leaves through the same RaiseClosed as a normal exit.
 */
#include "story/StoryManager.h"

#include "analytics/Facade.h"
#include "analytics/StoryLoad.h"
#include "analytics/StorySceneLoad.h"
#include "core/GameManager.h"
#include "core/SerializableDictionary.h"
#include "core/downloads/DlcDownloadManager.h"
#include "core/localization/JSONLocalizer.h"
#include "core/prefabs/PrefabCacher.h"
#include "core/services/IStoryProgression.h"
#include "core/sound/SoundController.h"
#include "core/transitions/ScreenTransition.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/templates/Template.h"
#include "engine/ui/ScrollRect.h"
#include "story/StoryDataCheck.h"
#include "story/panel/ReadButton.h"
#include "story/panel/TextPanelSelector.h"

#include <algorithm>

namespace marivel {

namespace {

// How long a story whose data cannot be played waits for the app manager to listen before it
// reports its close: the app manager subscribes one frame after the scene load.
constexpr double CloseListenerWait = 1.0;

} // namespace

StoryManager::~StoryManager() {
    Dispose();
}

// Story 7, page 2 gives "Story7_page2_content".
std::string StoryManager::PageArtAddress(int storyId, int page) {
    return "Story" + std::to_string(storyId) + "_page" + std::to_string(page) + "_content";
}

void StoryManager::Start() {
    StartRoutine(Initialise());
}

engine::Routine<> StoryManager::Initialise() {
    // PageBuild clears this at its end. The failure exits below leave it set, so a story without
    // usable data never accepts a page turn.
    loadingPage = true;
    assetManager = std::make_unique<AssetManager>();
    if (!GameManager::currentStoryInt) {
        co_await CloseAfterBadData("there is no current story");
        co_return;
    }
    _storyId = *GameManager::currentStoryInt;

    if (auto* facade = analytics::Facade::Instance()) {
        facade->SubmitImpression(analytics::StoryLoad());
    }

    auto getter =
        AssetManager::GetJsonAsType<engine::json::Json>("story" + std::to_string(_storyId) + "_data");
    co_await getter->WaitForCompletion();
    if (!getter->asset) {
        co_await CloseAfterBadData("its data file \"story" + std::to_string(_storyId) +
                                   "_data\" did not load");
        co_return;
    }
    // This has to come before anything indexes the document, because the page code reads its
    // members without checking them again.
    if (std::string problem = StoryDataProblem(*getter->asset); !problem.empty()) {
        co_await CloseAfterBadData("its data file \"story" + std::to_string(_storyId) +
                                   "_data\" is not usable: " + problem);
        co_return;
    }
    _storyDataJSON = std::move(*getter->asset);
    _pagesArray = GrabJsonValue("pages", _storyDataJSON);
    // The last entry is not a shown page; it only carries the closing question's id.
    _finalQuestionID = _pagesArray.back().at("end_scene_trivia").get<std::string>();

    co_await PageBuild();
}

engine::Routine<> StoryManager::CloseAfterBadData(std::string problem) {
    engine::Log::Error("Story " +
                       (GameManager::currentStoryInt ? std::to_string(*GameManager::currentStoryInt)
                                                     : std::string("(none)")) +
                       " cannot be read: " + problem + "; back to the map");
    double deadline = engine::Time::unscaledTime() + CloseListenerWait;
    // Unscaled time lets the deadline pass even when the game clock is stopped. The close is
    // raised either way, with or without a subscriber.
    co_await engine::WaitUntil([this, deadline] {
        return _eventClosed.HasSubscribers() || engine::Time::unscaledTime() >= deadline;
    });
    RaiseClosed(false);
}

// Takes one key per round: for "a/b" the first round steps into "a" and moves `start` to 2, the
// second finds no slash and returns "b". Pieces are object keys only, so arrays cannot be indexed.
// The result refers into `document` and is valid only as long as that is.
const engine::json::Json& StoryManager::GrabJsonValue(const std::string& path,
                                                      const engine::json::Json& document) {
    const engine::json::Json* at = &document;
    std::size_t start = 0;
    while (true) {
        std::size_t slash = path.find('/', start);
        std::string piece =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!at->is_object() || !at->contains(piece)) {
            throw KeyNotFoundError(piece + " not found in story data");
        }
        at = &(*at)[piece];
        if (slash == std::string::npos) {
            return *at;
        }
        start = slash + 1;
    }
}

void StoryManager::SetTextPath() {
    const auto& entry = _pagesArray[static_cast<std::size_t>(_currentPage)];
    // The path is kept even when there is no localizer yet; UpdateJsonLocalizer applies it when
    // one is handed over.
    _textEntryPath = "strings/" + entry["narration"]["text"].get<std::string>();
    if (textLocalizer) {
        textLocalizer->SetEntryPath(_textEntryPath);
    }
}

engine::Routine<> StoryManager::PageBuild() {
    co_await engine::NextFrame{};
    const int count = PageCount();
    const auto& entry = _pagesArray[static_cast<std::size_t>(_currentPage)];

    // Asked again on each page, so a download that finishes during the reading takes effect from
    // the next page built.
    hasCorrectAudio =
        DlcDownloadManager::Instance() && DlcDownloadManager::Instance()->IsDownloaded(_storyId);

    engine::Log::Info("Page " + std::to_string(_currentPage) + " / " + std::to_string(count - 2));
    // With 5 entries the last shown page is 3. Reaching it is enough to complete the story, and
    // turning back does not undo that.
    if (_currentPage == count - 2) {
        _storyState = StoryState::Complete;
    }

    if (SoundController::Instance()) {
        SoundController::StopAllAudio();
    }
    SetTextPath();

    if (hasCorrectAudio) {
        const std::string audioKey = entry["narration"]["audio"].get<std::string>();
        std::optional<std::string> fileName;
        try {
            // A missing key throws and costs the page only its narration; the rest of the build
            // goes on.
            fileName = SoundController::GetLocalizedStoryAudioFileName(_storyId, audioKey);
        } catch (const KeyNotFoundError&) {
            engine::Log::Warning("Story " + std::to_string(_storyId) + " page " +
                                 std::to_string(_currentPage) +
                                 ": the story table names no narration for \"audio/" + audioKey +
                                 "\"; the page plays no narration");
        }
        // The look-up can also report failure as a text starting with "ERROR: ". Without this test
        // that message would be cached as a file name.
        if (fileName && fileName->rfind("ERROR: ", 0) == 0) {
            // The table has no "audio" object; the look-up has already logged why.
            fileName.reset();
        }
        if (fileName) {
            co_await assetManager->CacheAudioClip(*fileName);
            // Recorded only after the clip is cached, since PlayNarration takes a name found here
            // as ready to play.
            _narrationFileNames[_currentPage] = *fileName;
        }
    }

    co_await assetManager->CacheAudioClip(entry["background_audio"].get<std::string>());

    // Cleared before the new art is created: later, it would drop objects that had just announced
    // themselves; without it, objects of the old page could hold up this one.
    initializingMBs.clear();
    SetTextPath();
    co_await PageArtBuild();
    PlaceGem();

    PlayNarration();
    SoundController::PlayMusicTrack(entry["background_audio"].get<std::string>());

    // Gives the new objects a moment to announce themselves; an empty list would otherwise end the
    // next wait at once.
    co_await engine::WaitForSeconds(0.1);
    co_await engine::WaitWhile([this] { return AnyInitializing(); });

    // loadingPage is still set here, so a listener that turns the page from inside this event is
    // ignored.
    _storyContentLoaded.Invoke();
    loadingPage = false;
}

// Art that is missing or fails to load is logged and ends only this routine. PageBuild carries on,
// so the page still gets its sound and can be turned.
engine::Routine<> StoryManager::PageArtBuild() {
    const std::string address = PageArtAddress(_storyId, _currentPage);
    if (contentObject) {
        auto children = contentObject->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            engine::Destroy(*it);
        }
    }
    // The previous page's template goes with its art.
    ReleasePageArt();

    auto& catalog = engine::ContentCatalog::Instance();
    auto locations = catalog.LoadLocations(address);
    locations->WaitForCompletion();
    co_await engine::NextFrame{};
    if (!locations->Succeeded() || locations->Result().empty()) {
        engine::Log::Error("The page art \"" + address + "\" is not found in the content catalog");
        co_return;
    }

    auto handle = catalog.LoadTemplate(address);
    co_await handle;
    std::shared_ptr<const engine::Template> art;
    std::string error;
    if (handle->Succeeded()) {
        auto made = engine::Template::FromJson(handle->Json(), address);
        if (made.Ok()) {
            art = made.value();
        } else {
            error = made.error();
        }
    } else {
        error = handle->Error();
    }
    if (!art || !contentObject) {
        // The member does not own the handle yet, so this exit releases it itself. On success
        // `_pageArtHandle` takes it over, and ReleasePageArt gives it back later.
        catalog.Release(handle);
        engine::Log::Error("The page art \"" + address + "\" failed to load from the content catalog" +
                           (error.empty() ? std::string(": the page has no content object") : ": " + error));
        co_return;
    }
    _pageArtHandle = handle;
    art->Instantiate(contentObject.Get());

    engine::ScrollRect* scroller = nullptr;
    if (engine::GameObject* scrollCanvas = engine::GameObject::Find("ScrollCanvas")) {
        scroller = scrollCanvas->GetComponentInChildren<engine::ScrollRect>(true);
    }
    if (!scroller) {
        engine::Log::Error(
            "The page art \"" + address +
            "\" has no active \"ScrollCanvas\" with a scroll view; the panel does not scroll it");
    }
    if (textPanelSelector) {
        // A null scroller is passed on as well, so the selector does not keep the one from the
        // previous page.
        textPanelSelector->ContentArtBackgroundScroller = engine::Ref<engine::ScrollRect>(scroller);
    }
    if (auto* facade = analytics::Facade::Instance()) {
        facade->SubmitImpression(analytics::StorySceneLoad(_storyId, _currentPage));
    }
}

void StoryManager::PlaceGem() {
    auto& progression = Link<IStoryProgression>::Get();
    if (_dazidGemsSpawned >= progression.maxGemsPerPlaythrough()) {
        return;
    }
    // With a chance of 30, rolls below 30 go on and the others return; a chance of 0 never places
    // a gem.
    if (engine::Random::Range(0, 100) >= progression.gemSpawnChance()) {
        return;
    }
    engine::GameObject* gemPoint = engine::GameObject::FindWithTag("GemPoint");
    if (!gemPoint) {
        return;
    }
    // The count rises only when the template loaded, so a failed load does not use up the
    // allowance. It is kept across pages, not reset by a turn.
    if (auto gem = PrefabCacher::LoadTemplate(dazidGemTemplate.name)) {
        gem->Instantiate(gemPoint);
        ++_dazidGemsSpawned;
    }
}

bool StoryManager::AnyInitializing() const {
    return std::any_of(initializingMBs.begin(), initializingMBs.end(),
                       [](const engine::Ref<engine::Component>& c) { return static_cast<bool>(c); });
}

void StoryManager::PlayNarration() {
    if (!hasCorrectAudio) {
        return;
    }
    // A page without a recorded narration is normal and stays silent.
    auto found = _narrationFileNames.find(_currentPage);
    if (found == _narrationFileNames.end() || !SoundController::Instance()) {
        return;
    }
    SoundController::PlayNarration(found->second);
}

void StoryManager::NextPage() {
    if (loadingPage || _closed) {
        return;
    }
    // With 5 entries, pages 1 and 2 turn forward, and a press on page 3 closes the story.
    if (_currentPage < PageCount() - 2) {
        ++_currentPage;
        StartRoutine(PageChange());
    } else {
        RaiseClosed(true);
    }
}

void StoryManager::PreviousPage() {
    if (loadingPage || _closed) {
        return;
    }
    // Going back from page 1 leaves the story the same way as going forward from the last page.
    if (_currentPage > 1) {
        --_currentPage;
        StartRoutine(PageChange());
    } else {
        RaiseClosed(true);
    }
}

// Unlike the page turns, this does not look at loadingPage, so the reader can leave while a page
// is loading.
void StoryManager::CloseStory(bool openStoryTitle) {
    if (_closed) {
        return;
    }
    RaiseClosed(openStoryTitle);
}

void StoryManager::RaiseClosed(bool openStoryTitle) {
    // Once the reader has left, the app manager is already on its way back to the map: a second
    // exit would run the return twice and count the reading twice.
    _closed = true;
    // The flag is already set, so a subscriber that calls CloseStory or a page turn from this
    // event returns at once.
    _eventClosed.Invoke(*this, openStoryTitle);
}

engine::Routine<> StoryManager::PageChange() {
    loadingPage = true;
    co_await engine::NextFrame{};
    engine::Ref<ScreenTransition> overlay(ScreenTransition::CreateFadeToWhite());
    // Without an overlay the page is still swapped, only with no fade.
    if (overlay) {
        co_await overlay->FadeToColor();
    }
    co_await PageBuild();
    // Done while the screen is still covered, so the panel is in place before the fade lifts.
    if (textPanelSelector) {
        textPanelSelector->InstaShowPanel();
    }
    // PageBuild has already cleared loadingPage, so a new turn can be accepted while this fade is
    // still running.
    if (overlay) {
        co_await overlay->FadeInAndDestroy();
    }
}

void StoryManager::UpdateJsonLocalizer(JSONLocalizer* localizer) {
    textLocalizer = engine::Ref<JSONLocalizer>(localizer);
    if (localizer && !_textEntryPath.empty()) {
        localizer->SetEntryPath(_textEntryPath);
    }
}

void StoryManager::StoryAnimatorControllerInitializing(engine::Component* component) {
    if (!component) {
        return;
    }
    for (const auto& ref : initializingMBs) {
        // The entry must also be live: a destroyed object's address may be reused, and a dead
        // entry must not pass for the new component.
        if (ref.Raw() == component && ref) {
            return;
        }
    }
    initializingMBs.emplace_back(component);
}

void StoryManager::StoryAnimatorControllerInitialized(engine::Component* component) {
    if (!component) {
        return;
    }
    // Matches by address alone, so dead entries with this address go too. A component that was
    // never listed changes nothing.
    initializingMBs.erase(std::remove_if(initializingMBs.begin(), initializingMBs.end(),
                                         [component](const engine::Ref<engine::Component>& ref) {
                                             return ref.Raw() == component;
                                         }),
                          initializingMBs.end());
}

void StoryManager::ShowReadButton() {
    if (readButton) {
        readButton->Show();
    }
}

void StoryManager::HideReadButton() {
    if (readButton) {
        readButton->Hide();
    }
}

void StoryManager::ReleasePageArt() {
    if (_pageArtHandle) {
        engine::ContentCatalog::Instance().Release(_pageArtHandle);
        // Emptying the handle keeps a later call, such as the one from Dispose, from releasing the
        // same art twice.
        _pageArtHandle.reset();
    }
}

void StoryManager::Dispose() {
    if (_disposed) {
        return;
    }
    // The destructor calls Dispose as well, so this flag makes an earlier explicit call and that
    // one release things just once.
    _disposed = true;
    ReleasePageArt();
    if (assetManager) {
        assetManager->Dispose();
    }
}

} // namespace marivel

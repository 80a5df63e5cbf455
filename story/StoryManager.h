#pragma once

#include "core/IStoryManager.h"
#include "core/Singleton.h"
#include "core/StoryState.h"
#include "core/assets/AssetManager.h"
#include "engine/content/AssetHandle.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/json/Json.h"
#include "engine/templates/ResourceRefs.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace marivel {

class JSONLocalizer;
class ReadButton;
class TextPanelSelector;

// The controller of "StoryScene": loads the story data file of the app manager's current story,
// shows its pages one at a time (art, narration text and audio, music, a chance of a hidden gem),
// waits on each page for its animated objects, turns pages behind a white fade and raises
// EventClosed once when the reader leaves.
class StoryManager : public Singleton<StoryManager>, public IStoryManager {
public:
    // The narration panel's text component and the panel (handed over by TextPanelSpawner).
    engine::Ref<JSONLocalizer> textLocalizer;
    engine::Ref<engine::GameObject> contentObject;
    engine::Ref<TextPanelSelector> textPanelSelector;
    engine::json::Json _storyDataJSON;
    engine::json::Json _pagesArray;
    int _storyId = 0;
    std::string _finalQuestionID;
    // The current page's animated objects that announced they are initialising and have not
    // reported ready. One that is destroyed before it reports counts as ready.
    std::vector<engine::Ref<engine::Component>> initializingMBs;
    int _currentPage = 1;
    engine::TemplateRef dazidGemTemplate;
    int _dazidGemsSpawned = 0;
    std::unique_ptr<AssetManager> assetManager;
    std::map<int, std::string> _narrationFileNames;
    StoryState _storyState = StoryState::Incomplete;
    std::string _textEntryPath;
    engine::Ref<ReadButton> readButton;
    bool loadingPage = false;
    bool hasCorrectAudio = false;

    ~StoryManager() override;

    // IStoryManager
    engine::Event<IStoryManager&, bool>& EventClosed() override { return _eventClosed; }
    engine::Event<>& StoryContentLoaded() override { return _storyContentLoaded; }
    int storyId() const override { return _storyId; }
    StoryState storyState() const override { return _storyState; }
    std::string finalQuestionID() const override { return _finalQuestionID; }
    // Releases the story's clips and page-art templates; running it again does nothing.
    void Dispose() override;

    void NextPage();
    void PreviousPage();
    void CloseStory(bool openStoryTitle);
    // Plays the cached narration of the current page when the story's narration is on the device.
    void PlayNarration();
    void UpdateJsonLocalizer(JSONLocalizer* localizer);
    void StoryAnimatorControllerInitializing(engine::Component* component);
    void StoryAnimatorControllerInitialized(engine::Component* component);
    void MarkStoryAsComplete() { _storyState = StoryState::Complete; }
    void ShowReadButton();
    void HideReadButton();

    // The value at a "/"-separated key path of a document; a missing member raises KeyNotFoundError.
    static const engine::json::Json& GrabJsonValue(const std::string& path,
                                                   const engine::json::Json& document);
    // Number of "pages" entries; the shown pages are 1 .. PageCount() - 2.
    int PageCount() const { return _pagesArray.is_array() ? static_cast<int>(_pagesArray.size()) : 0; }
    int currentPage() const { return _currentPage; }
    bool IsClosed() const { return _closed; }
    // The page art template loaded for the current page (released at the next build and by Dispose).
    bool HoldsPageArt() const { return static_cast<bool>(_pageArtHandle); }

    // The page art's catalog address of story N's page P.
    static std::string PageArtAddress(int storyId, int page);

    std::string TypeName() const override { return "StoryManager"; }

protected:
    void Start() override;

private:
    engine::Routine<> Initialise();
    engine::Routine<> PageBuild();
    engine::Routine<> PageArtBuild();
    engine::Routine<> PageChange();
    engine::Routine<> CloseAfterBadData(std::string problem);
    void PlaceGem();
    void SetTextPath();
    bool AnyInitializing() const;
    void RaiseClosed(bool openStoryTitle);
    void ReleasePageArt();

    engine::Event<IStoryManager&, bool> _eventClosed;
    engine::Event<> _storyContentLoaded;
    engine::AssetHandle _pageArtHandle;
    bool _closed = false;
    bool _disposed = false;
};

} // namespace marivel

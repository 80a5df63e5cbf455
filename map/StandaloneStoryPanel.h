/*
 * Declares a component that is also an IStoryPanel, so it can be handed to code that knows just
 * that interface, which can then set the "not now" flag or replay the title. The public Refs point
 * at parts of the template, and the code checks them before use. The private members hold what the
 * panel loads for itself and has to release. A panel is made by Create, filled by the two
 * Initialize overloads in turn, and ended by Dispose.
 */
#pragma once

#include "core/assets/AssetManager.h"
#include "core/downloads/IStoryPanel.h"
#include "core/services/IStoryPanels.h"
#include "core/stories/StoryIcon.h"
#include "engine/content/AssetHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Transform;
} // namespace engine

namespace marivel {

class JSONLocalizer;
class StoryIconDisplay;

using StandaloneStoryPanelState = StoryPanelState;

// The story pop-up the scene flow opens over the map after a story or an activity: the story's
// icon, title, reference and description, Read (again), the activity, a download view, or the
// challenges button while a challenge is current. It opens and closes with the shared window
// animation and loads its story icon asset by number.
class StandaloneStoryPanel : public engine::Component, public IStoryPanel {
public:
    static constexpr const char* TemplateName = "StandaloneStoryPanel";
    // One button sprite for each activity that ButtonSprite handles; a new activity needs a
    // constant here and a case there, or its pop-up is removed on opening.
    static constexpr const char* StoryMixupButton = "txbtn_scene_arrange_normal";
    static constexpr const char* MemoryMatchButton = "txbtn_memory_match_normal";
    static constexpr const char* ColoringPageButton = "txbtn_coloring_page_normal";
    static constexpr const char* StickerSheetButton = "txbtn_sticker_sheet_normal";
    // These three entries are looked up in the App string source, unlike the per-story texts,
    // which come from Stories.
    static constexpr const char* ReadPath = "app/title_page_read";
    static constexpr const char* ReadAgainPath = "app/end_page_read_again";
    static constexpr const char* EndPageDescriptionPath = "app/end_page_description";

    engine::Ref<engine::CanvasGroup> backgroundDimmer;
    engine::Ref<engine::GameObject> panelRoot;
    engine::Ref<JSONLocalizer> titleLocalizer;
    engine::Ref<JSONLocalizer> scriptureLocalizer;
    engine::Ref<JSONLocalizer> descriptionLocalizer;
    engine::Ref<JSONLocalizer> readButtonTextLocalizer;
    engine::Ref<StoryIconDisplay> myStoryIconDisplay;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> readButton;
    engine::Ref<engine::Button> activityButton;
    engine::Ref<engine::Button> challengeButton;
    engine::Ref<engine::Image> activityButtonImage;
    engine::Ref<engine::GameObject> storyDownloadedPanel;
    engine::Ref<engine::GameObject> downloadRequiredPanel;
    engine::Ref<engine::Button> downloadButton;
    engine::Ref<engine::Button> cancelDownloadButton;
    engine::Ref<engine::GameObject> progBarBGround;
    engine::Ref<engine::Image> progressBar;
    // Empty until the story icon asset has loaded, so it has to be tested before use.
    std::optional<StoryIcon> currentStoryIcon;
    StandaloneStoryPanelState _storyState = StandaloneStoryPanelState::StoryOpened;
    // While set, PlayTitleIntro does nothing and the next Read press in StoryOpened starts the
    // story without a prompt.
    bool _dontWantToDownloadNow = false;
    // Written by TitleIntro; true means it found a title narration on the device.
    bool _currentLanguageSupported = false;
    bool handledClickClose = false;

    static StandaloneStoryPanel* Create(int storyID, StandaloneStoryPanelState storyState,
                                        engine::Transform* parentTransform);
    // Starts loading the asset by number and returns; the overload below runs when the asset is
    // there.
    void Initialize(int storyNum, std::string storyNameEntry, std::string verseEntry,
                    StandaloneStoryPanelState storyState);
    // Needs a loaded icon and does the actual filling and opening.
    void Initialize(const StoryIcon& storyIcon, const std::string& storyNameEntry,
                    const std::string& verseEntry, StandaloneStoryPanelState storyState);

    void HandleReadButtonPressed();
    void HandleActivityButtonPressed();
    void HandleDownloadButtonPressed();
    void HandleCloseButtonPressed();
    void ChallengesButtonPressed();

    void SetDontWantToDownloadNow(bool value) override { _dontWantToDownloadNow = value; }
    void PlayTitleIntro() override;

    void Dispose();
    bool IsStoryRead() const;
    // The story number the pop-up was made for.
    int StoryNumber() const { return storyNumber_; }

    std::string TypeName() const override { return "StandaloneStoryPanel"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine<> LoadAndInitialize(int storyNum, std::string storyNameEntry, std::string verseEntry,
                                        StandaloneStoryPanelState storyState);
    engine::Routine<> TitleIntro();
    void DownloadEnded(bool downloaded);
    void RemoveInvisible(const std::string& why);
    AssetManager& Assets();

    // Null until Assets() is first called, which is why the teardown code tests it.
    std::unique_ptr<AssetManager> _assetManager;
    // Holds Create's number first, then the number in the asset.
    int storyNumber_ = 0;
    // Owned by the panel: released before another sprite replaces it and again at teardown.
    engine::AssetHandle activitySprite_;
    bool disposed_ = false;
};

} // namespace marivel

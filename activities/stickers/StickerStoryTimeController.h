#pragma once

#include "activities/ActivityStart.h"
#include "activities/stickers/StickerDataManager.h"
#include "activities/stickers/StickerSaveFile.h"
#include "activities/stickers/StickerStoryTimeDesignData.h"
#include "core/assets/AssetManager.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class FingerSelector;
class GameObject;
class GraphicRaycaster;
class TouchSelectable;
struct TouchFinger;
} // namespace engine

namespace marivel {
class BackgroundImagePair;
class ScreenshotHelper;
class TopMenu;
namespace analytics {
class ActivityImpressionTracker;
}
namespace commands {
class CommandManager;
}
} // namespace marivel

namespace marivel::stickers {

class StickerGraphic;
class StickerGraphicManager;
class StickerPopupMenu;
class StickerSelectionMenu;

// The sticker scene (activity "sticker_sheet", scene "StickerStoryTime"): the child decorates the
// story's two-half background with stickers from the drawer; every change is one undo step, and
// the scene is saved per kid and story on exit and when the app loses focus.
class StickerStoryTimeController : public engine::Component,
                                   public ActivityStartSteps<StickerStoryTimeDesignData> {
public:
    static constexpr const char* ControllerName = "StickerStoryTimeController";

    static const ActivityStartTexts& Texts();

    StickerStoryTimeController();
    ~StickerStoryTimeController() override;

    // Set in the scene.
    engine::Ref<engine::GameObject> _stickerCanvas;
    engine::Ref<engine::GameObject> _stickerCanvasOnInitialPlacement;
    engine::Ref<engine::GameObject> _menuContainer;
    engine::Ref<engine::GraphicRaycaster> _graphicRaycaster;
    engine::Ref<ScreenshotHelper> _screenshotHelper;
    engine::Ref<engine::FingerSelector> _selectByFinger;
    engine::Ref<BackgroundImagePair> _backgroundImagePair;

    engine::Event<StickerStoryTimeController&> EventOnExit;

    engine::Routine<> Initialize(int storyId);
    void OnClickPlay() override;
    void OnExitBeforeStart() override;
    void OnExitButtonClicked();
    void Exit() override;
    void Save();
    void Load();
    // The scripted demonstration with all input off (also the console's command).
    engine::Routine<> PlayTutorial();
    // The finger selector's whole selection becomes this one, by the most recent finger.
    void Select(engine::TouchSelectable* selectable);
    void TryAutosaving();
    void Dispose();

    // For tests and scripts.
    bool isPlaying() const { return _isPlaying; }
    bool isChangedSinceLastSave() const { return _isChangedSinceLastSave; }
    bool hasModified() const { return _hasModified; }
    bool isTutorialRunning() const { return _tutorialRuns > 0; }
    bool isListeningToTouchPosition() const { return _isListeningToTouchPosition; }
    StickerDataManager* dataManager() const { return _dataManager.get(); }
    StickerGraphicManager* graphicManager() const { return _stickerGraphicManager.get(); }
    const std::shared_ptr<marivel::commands::CommandManager>& commandManager() const {
        return _commandManager;
    }
    StickerSelectionMenu* selectionMenu() const { return _stickerSelectionMenu.Get(); }
    TopMenu* topMenu() const { return _topMenu.Get(); }
    const StickerSaveFile* saveFile() const { return _saveFile.get(); }
    const analytics::ActivityImpressionTracker* tracker() const { return _tracker.get(); }

    std::string TypeName() const override { return ControllerName; }

    // The common start's hooks.
    bool IsUsable(const StickerStoryTimeDesignData& design) const override;
    void CreateTracker(int storyId, const StickerStoryTimeDesignData& design) override;
    std::vector<std::string> Pictures(const StickerStoryTimeDesignData& design) const override;
    std::string Music(const StickerStoryTimeDesignData& design) const override;
    void BuildPieces(const StickerStoryTimeDesignData& design) override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    engine::Routine<> Play();
    void Subscribe();
    void Unsubscribe();
    void OnDataStateUpdated();
    void OnTypeCountUpdated(const StickerDataPtr& stickerData);
    void OnClickedStickerData(const StickerDataManager::DesignPtr& design);
    void OnHeldStickerData(const StickerDataManager::DesignPtr& design);
    void OnInitialStickerPlacementEnd();
    void EndInitialPlacement(StickerGraphic& graphic);
    void OnStickerGraphicTouchStart(StickerGraphic& graphic);
    void OnStickerGraphicTouchEnd(StickerGraphic& graphic);
    void OnStickerGraphicTapped(const StickerDataPtr& stickerData);
    void OnPopupClose(StickerPopupMenu& popupMenu);
    void DeleteSticker(const StickerDataPtr& stickerData);
    void MirrorSticker(const StickerDataPtr& stickerData);
    void OnStickerGraphicUpdated(const StickerDataPtr& stickerData, StickerGraphic& graphic);
    void TestTouchPosition();
    void SetInput(bool on);
    // Moves a picture to another layer keeping where it shows.
    static void Reparent(StickerGraphic& graphic, engine::GameObject* layer);
    // The UI's world point under a screen point (the layers are drawn in screen units).
    static engine::Vec3 WorldOfScreen(engine::Vec2 screen);

    std::unique_ptr<AssetManager> _assetManager;
    std::shared_ptr<StickerStoryTimeDesignData> _activityDesignData;
    std::unique_ptr<analytics::ActivityImpressionTracker> _tracker;
    std::shared_ptr<marivel::commands::CommandManager> _commandManager;
    std::unique_ptr<StickerDataManager> _dataManager;
    std::unique_ptr<StickerGraphicManager> _stickerGraphicManager;
    engine::Ref<TopMenu> _topMenu;
    engine::Ref<StickerSelectionMenu> _stickerSelectionMenu;
    std::unique_ptr<StickerSaveFile> _saveFile;

    std::string _saveDataName;
    bool _isListeningToTouchPosition = false;
    bool _isPlaying = false;
    bool _isChangedSinceLastSave = true;
    bool _hasModified = false;
    bool _disposed = false;
    int _tutorialRuns = 0;
    engine::Ref<StickerGraphic> _stickerForInitialPlacement;
    StickerDataPtr _temporarySticker; // held out of the drawer, not placed yet
    StickerDataPtr _tutorialSticker;
    bool _popupDeleted = false;
    bool _multiTouchBefore = false;
    int _fingerUpSubscription = 0;
    std::vector<std::function<void()>> _unsubscribers;
};

} // namespace marivel::stickers

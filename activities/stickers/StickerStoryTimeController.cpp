/*
 * Runs the sticker scene from start-up to exit, joining the model, the pictures, the drawer, the
 * pop-up and the command history. BuildPieces creates the lasting pieces and hooks their events
 * together, so a sticker added to or removed from the model updates both drawer and pictures. Taps
 * on drawer items, finished touches, mirroring and deleting go through the command history, whose
 * updates mark the scene as changed. A held sticker and the tutorial's sticker enter the model
 * directly, and saving leaves them out meanwhile. Dispose unhooks the events before it clears the
 * pieces, and Play checks _disposed whenever it resumes.
 */
#include "activities/stickers/StickerStoryTimeController.h"

#include "activities/ScreenshotHelper.h"
#include "activities/TopMenu.h"
#include "activities/commands/CommandManager.h"
#include "activities/stickers/StickerGraphic.h"
#include "activities/stickers/StickerGraphicManager.h"
#include "activities/stickers/StickerMenuItem.h"
#include "activities/stickers/StickerPopupMenu.h"
#include "activities/stickers/StickerSelectionMenu.h"
#include "activities/stickers/StickerTouchCommit.h"
#include "activities/stickers/commands/CreateSticker.h"
#include "activities/stickers/commands/MirrorSticker.h"
#include "activities/stickers/commands/RemoveSticker.h"
#include "analytics/ActivityImpressionTracker.h"
#include "core/WindowManager.h"
#include "core/transitions/BackgroundImagePair.h"
#include "core/windows/ConfirmationWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/FingerSelector.h"
#include "engine/input/TouchFinger.h"
#include "engine/input/TouchInput.h"
#include "engine/input/TouchSelectable.h"
#include "engine/render/Screen.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <exception>

namespace marivel::stickers {

namespace {
constexpr const char* ActivityName = "sticker_sheet";

// Waits until every tween has left play (completed, or killed with its object).
engine::WaitUntil AllDone(std::vector<std::shared_ptr<engine::Tween>> tweens) {
    // The list moves into the condition, which keeps the tweens alive for as long as the wait
    // lasts. Null entries count as done, and so does an empty list.
    return engine::WaitUntil([tweens = std::move(tweens)] {
        for (const auto& tween : tweens) {
            if (tween && tween->IsActive()) {
                return false;
            }
        }
        return true;
    });
}

// Subscribes and remembers how to unsubscribe.
template <class E, class F> void Hook(std::vector<std::function<void()>>& list, E& event, F handler) {
    // The remembered function refers to the event itself and not to a copy, so it has to run while
    // the event's owner still exists.
    auto id = event.Subscribe(std::move(handler));
    list.push_back([&event, id] { event.Unsubscribe(id); });
}
} // namespace

const ActivityStartTexts& StickerStoryTimeController::Texts() {
    static const ActivityStartTexts texts{ActivityName,
                                          StickerStoryTimeDesignData::FileNameFormat,
                                          "Trying to initialize StickerStoryTime ",
                                          "Failed to load Sticker Story Time design data ",
                                          "Failed to load Sticker Story Time image ",
                                          "Failed to load Sticker Story Time audio ",
                                          "Sticker Story Time Error"};
    return texts;
}

StickerStoryTimeController::StickerStoryTimeController() = default;
StickerStoryTimeController::~StickerStoryTimeController() = default;

void StickerStoryTimeController::Awake() {
    // The app turns multi-touch off at start-up, which would leave no way to pinch a sticker:
    // the scene turns it on while it is open and gives back the app's choice when it goes.
    _multiTouchBefore = engine::Screen::multiTouchEnabled();
    engine::Screen::setMultiTouchEnabled(true);
}

void StickerStoryTimeController::OnDestroy() {
    engine::Screen::setMultiTouchEnabled(_multiTouchBefore);
    // A scene unloaded without an exit: the pieces go with it, but the gesture layer's events
    // live on and must not call into this controller.
    if (_fingerUpSubscription) {
        engine::TouchInput::onFingerUp.Unsubscribe(_fingerUpSubscription);
        _fingerUpSubscription = 0;
    }
}

engine::Routine<> StickerStoryTimeController::Initialize(int storyId) {
    co_await engine::NextFrame{};
    // Made before the start sequence, so the save file is known by the time Play asks for it.
    _saveFile = std::make_unique<StickerSaveFile>(storyId);
    _saveDataName = _saveFile->SaveName();
    _assetManager = std::make_unique<AssetManager>();
    // The member is filled only once the whole start sequence has finished. The methods that take
    // a design as their parameter therefore do not depend on it.
    _activityDesignData =
        co_await RunActivityStart<StickerStoryTimeDesignData>(Texts(), storyId, *_assetManager, *this);
}

bool StickerStoryTimeController::IsUsable(const StickerStoryTimeDesignData& design) const {
    std::string problem = design.Problem();
    // An empty text means no problem was found. A design that passes its own check is still
    // refused when it lists no stickers.
    if (problem.empty() && design.stickers.empty()) {
        problem = "the sheet lists no stickers";
    }
    if (!problem.empty()) {
        engine::Log::Error("Sticker sheet cannot be used: " + problem);
        return false;
    }
    return true;
}

void StickerStoryTimeController::CreateTracker(int storyId, const StickerStoryTimeDesignData&) {
    _tracker = std::make_unique<analytics::ActivityImpressionTracker>(
        "Story Scene Sticker Activity", storyId, "story_sticker",
        "StickerStoryTime.StickerStoryTimeDesignData", false);
}

std::vector<std::string>
StickerStoryTimeController::Pictures(const StickerStoryTimeDesignData& design) const {
    // The two background names come first, then two for each sticker: a sheet of 10 stickers gives
    // 2 + 20 = 22 names. A design without a "left" or "right" entry makes at() throw.
    std::vector<std::string> names{design.background_images.at("left"), design.background_images.at("right")};
    for (const auto& sticker : design.stickers) {
        names.push_back(sticker.image);
        names.push_back(sticker.blur_image);
    }
    return names;
}

std::string StickerStoryTimeController::Music(const StickerStoryTimeDesignData& design) const {
    return design.background_music;
}

void StickerStoryTimeController::BuildPieces(const StickerStoryTimeDesignData& design) {
    if (_backgroundImagePair) {
        // A background that cannot be shown is logged, and the scene is built without it.
        try {
            _backgroundImagePair->SetImages(design.background_images.at("left"),
                                            design.background_images.at("right"));
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("Sticker scene background not shown: ") + error.what());
        }
    }
    // The order matters: the pictures are given a plain pointer to the model, the top menu shares
    // the history, and the drawer is filled from the model's designs. Subscribe comes last because
    // it reaches into all of them.
    _commandManager = std::make_shared<marivel::commands::CommandManager>();
    _dataManager = std::make_unique<StickerDataManager>(design.stickers);
    _stickerGraphicManager = std::make_unique<StickerGraphicManager>(
        _stickerCanvas ? &_stickerCanvas->transform() : nullptr, _dataManager.get());
    engine::Transform* menus = _menuContainer ? &_menuContainer->transform() : nullptr;
    _topMenu = engine::Ref<TopMenu>(TopMenu::Create(_commandManager, menus));
    _stickerSelectionMenu = engine::Ref<StickerSelectionMenu>(
        StickerSelectionMenu::Create(_dataManager->GetStickerDesignDataset(), menus));
    Subscribe();
}

void StickerStoryTimeController::Subscribe() {
    // The history's update is kept through Dispose (its history goes with it).
    _commandManager->EventUpdateCommandList.Subscribe([this] { OnDataStateUpdated(); });
    // The handlers below keep these references, so both objects must stay in place until
    // Unsubscribe has run.
    auto& model = *_dataManager;
    auto& pictures = *_stickerGraphicManager;
    // Availability first, so an item is refreshed before the picture is made or removed.
    Hook(_unsubscribers, model.EventAddStickerData, [this](StickerDataPtr s) { OnTypeCountUpdated(s); });
    // A removal can make a used-up design available again, so it refreshes the drawer item just as
    // an addition does.
    Hook(_unsubscribers, model.EventRemoveStickerData, [this](StickerDataPtr s) { OnTypeCountUpdated(s); });
    Hook(_unsubscribers, model.EventAddStickerData,
         [&pictures](StickerDataPtr s) { pictures.CreateGraphic(s); });
    Hook(_unsubscribers, model.EventRemoveStickerData, [&pictures](StickerDataPtr s) { pictures.Remove(s); });
    Hook(_unsubscribers, model.EventDataUpdated,
         [&pictures](std::vector<StickerDataPtr>& list) { pictures.OnDataSourceUpdated(list); });
    Hook(_unsubscribers, pictures.EventStickerGraphicUpdate,
         [this](const StickerDataPtr& s, StickerGraphic& g) { OnStickerGraphicUpdated(s, g); });
    Hook(_unsubscribers, pictures.EventStickerGraphicTap,
         [this](const StickerDataPtr& s) { OnStickerGraphicTapped(s); });
    Hook(_unsubscribers, pictures.EventStickerTouchStart,
         [this](StickerGraphic& g) { OnStickerGraphicTouchStart(g); });
    Hook(_unsubscribers, pictures.EventStickerTouchEnd,
         [this](StickerGraphic& g) { OnStickerGraphicTouchEnd(g); });
    if (auto* bar = _topMenu.Get()) {
        Hook(_unsubscribers, bar->EventClickExitButton, [this] { OnExitButtonClicked(); });
        // The handler holds its own reference to the helper and checks it at each click, so it
        // does not need the controller.
        engine::Ref<ScreenshotHelper> helper = _screenshotHelper;
        Hook(_unsubscribers, bar->EventClickDownloadButton, [helper] {
            if (helper) {
                helper->TakeScreenshot();
            }
        });
    }
    if (auto* drawer = _stickerSelectionMenu.Get()) {
        Hook(_unsubscribers, drawer->EventClickStickerData,
             [this](const StickerDataManager::DesignPtr& d) { OnClickedStickerData(d); });
        Hook(_unsubscribers, drawer->EventHoldStickerData,
             [this](const StickerDataManager::DesignPtr& d) { OnHeldStickerData(d); });
    }
}

void StickerStoryTimeController::Unsubscribe() {
    // The list is taken out of the member before it is worked through, so a second call finds it
    // empty and does nothing.
    auto list = std::move(_unsubscribers);
    _unsubscribers.clear();
    for (auto& unsubscribe : list) {
        unsubscribe();
    }
    // The finger-up watch comes and goes with each placement and is not in the list, so it is
    // ended separately.
    if (_fingerUpSubscription) {
        engine::TouchInput::onFingerUp.Unsubscribe(_fingerUpSubscription);
        _fingerUpSubscription = 0;
    }
}

void StickerStoryTimeController::OnClickPlay() {
    if (_tracker) {
        _tracker->OnLoad("");
    }
    StartRoutine("Play", Play());
}

// Offers to continue a saved scene, opens the drawer, plays the tutorial unless the child chose to
// continue, and only then lets play begin.
engine::Routine<> StickerStoryTimeController::Play() {
    bool continued = false;
    if (_saveFile && _saveFile->Exists()) {
        ConfirmationWindow* window = WindowManager::CreateConfirmationWindow(
            "app/mrv", "app/continue_activity", "app/yes_activity", "app/start_over");
        // If the window could not be made, the answer counts as no and the scene starts over.
        bool yes = window ? co_await window->WaitForDecision() : false;
        // The scene may have been left while the question was open, and its pieces are then
        // already cleared.
        if (_disposed) {
            co_return;
        }
        // A no deletes nothing: the old save stays on disk until the next Save replaces it. A yes
        // skips the tutorial, whatever the load brings back.
        if (yes) {
            Load();
            continued = true;
        }
    }
    if (!_dataManager) {
        co_return;
    }
    if (auto* drawer = _stickerSelectionMenu.Get()) {
        // Each item is brought in line with the model, so designs that the restored stickers have
        // used up show as unavailable from the start.
        for (const auto& design : _dataManager->GetStickerDesignDataset()) {
            drawer->RefreshMenuItemState(design, _dataManager->IsStickerTypeStillAvailable(design));
        }
        // ShowMenu does not set the flag itself, and the next click on the toggle has to find the
        // drawer marked as open.
        drawer->setShowing(true);
        drawer->ShowMenu();
    }
    if (!continued) {
        co_await PlayTutorial();
        if (_disposed) {
            co_return;
        }
    }
    // Autosaving works only from here on. Changes noted before this point do not count as the
    // child's when the tracker is told at exit.
    _isPlaying = true;
    _hasModified = false;
}

void StickerStoryTimeController::Load() {
    if (_saveFile && _dataManager) {
        // The outcome is not needed here: failures are logged by the save file, and the scene goes
        // on with whatever the model holds.
        _saveFile->Load(*_dataManager);
    }
}

void StickerStoryTimeController::Save() {
    if (!_saveFile || !_dataManager) {
        return;
    }
    // Both stickers are in the model but not placed by the child. While a new sticker with id 7
    // hangs on the finger, the list is {7}; once it is dropped, the next save includes it.
    std::vector<int> leftOut;
    for (const auto& sticker : {_temporarySticker, _tutorialSticker}) {
        if (sticker) {
            leftOut.push_back(sticker->id);
        }
    }
    if (_saveFile->Save(*_dataManager, leftOut)) {
        // Cleared only after a successful write, so a failed save is tried again at the next
        // autosave.
        _isChangedSinceLastSave = false;
    } else {
        engine::Log::Error("The sticker scene could not be saved to \"" + _saveDataName + "\"");
    }
}

// Runs on each update of the command history. Stickers put into the model directly do not come
// through here and so do not mark the scene as changed.
void StickerStoryTimeController::OnDataStateUpdated() {
    _isChangedSinceLastSave = true;
    _hasModified = true;
}

void StickerStoryTimeController::OnExitButtonClicked() {
    if (_tracker) {
        _tracker->OnUnload(_hasModified);
    }
    // Saving has to come before Exit, which disposes the model that the save is written from.
    Save();
    Exit();
}

void StickerStoryTimeController::OnExitBeforeStart() {
    // Nothing is saved on this path, so an existing save is not replaced by a scene that was never
    // played.
    Exit();
}

void StickerStoryTimeController::Exit() {
    // Everything is cleared before the listeners hear of the exit, so they must not expect a
    // working scene.
    Dispose();
    EventOnExit.Invoke(*this);
}

void StickerStoryTimeController::TryAutosaving() {
    // Before play begins, the question about the old save may still be open, and an autosave then
    // could replace the very save it asks about.
    if (_isPlaying && _isChangedSinceLastSave) {
        engine::Log::Info("Autosaving to avoid lost progress.");
        Save();
    }
}

void StickerStoryTimeController::OnApplicationFocus(bool focused) {
    if (!focused) {
        TryAutosaving();
    }
}

void StickerStoryTimeController::OnApplicationQuit() {
    TryAutosaving();
}

void StickerStoryTimeController::Dispose() {
    // May be called more than once; only the first call does anything.
    if (_disposed) {
        return;
    }
    // Set before any piece is cleared. The pieces are disposed but their pointers are not reset,
    // so a routine that resumes later has to check this flag; a null check would not tell it.
    _disposed = true;
    _isPlaying = false;
    // Comes before the pieces are cleared, so what they do while clearing no longer reaches these
    // handlers. The drawer in particular throws when asked to refresh an item it has already
    // dropped.
    Unsubscribe();
    if (_assetManager) {
        _assetManager->Dispose();
    }
    if (_commandManager) {
        _commandManager->Dispose();
    }
    if (_dataManager) {
        _dataManager->Dispose();
    }
    if (_stickerGraphicManager) {
        _stickerGraphicManager->Dispose();
    }
    if (_topMenu) {
        _topMenu->Dispose();
    }
    if (_stickerSelectionMenu) {
        _stickerSelectionMenu->Dispose();
    }
}

void StickerStoryTimeController::Select(engine::TouchSelectable* selectable) {
    // The finger selector, when there is one, also receives a null selectable; without it a null
    // is ignored.
    if (_selectByFinger) {
        _selectByFinger->Select(selectable, engine::TouchInput::MostRecentFinger());
    } else if (selectable) {
        selectable->Select(engine::TouchInput::MostRecentFinger());
    }
}

engine::Vec3 StickerStoryTimeController::WorldOfScreen(engine::Vec2 screen) {
    // UI world space has y up from the screen's bottom edge.
    return {screen.x, static_cast<float>(engine::Screen::height()) - screen.y, 0};
}

void StickerStoryTimeController::Reparent(StickerGraphic& graphic, engine::GameObject* layer) {
    // Without a target layer the picture stays where it is.
    if (layer) {
        graphic.gameObject()->SetParent(layer, true);
    }
}

void StickerStoryTimeController::OnTypeCountUpdated(const StickerDataPtr& stickerData) {
    if (_stickerSelectionMenu && stickerData && _dataManager) {
        _stickerSelectionMenu->RefreshMenuItemState(
            stickerData->designData, _dataManager->IsStickerTypeStillAvailable(stickerData->designData));
    }
}

void StickerStoryTimeController::OnClickedStickerData(const StickerDataManager::DesignPtr& design) {
    // Running the command adds the sticker to the model, whose event makes the picture, so the
    // lookup right after it finds one. This relies on Subscribe having hooked the two together.
    auto command = std::make_shared<commands::CreateSticker>(*_dataManager, design);
    _commandManager->AddAndRunCommand(command);
    if (auto* graphic = _stickerGraphicManager->GetGraphicByData(command->GetStickerData())) {
        Select(graphic->selectable.Get());
    }
}

void StickerStoryTimeController::OnHeldStickerData(const StickerDataManager::DesignPtr& design) {
    auto finger = engine::TouchInput::MostRecentFinger();
    // Goes straight to the model, not through the history: the sticker is not placed yet, and the
    // finished touch is what gets recorded later.
    StickerDataPtr sticker = _dataManager->CreateStickerData(design);
    StickerGraphic* graphic = _stickerGraphicManager->GetGraphicByData(sticker);
    // From here until the placement ends, Save leaves this sticker out.
    _temporarySticker = sticker;
    graphic->isTemporary = true;
    // Moved to the placement layer before the touch starts, because OnStickerGraphicTouchStart
    // looks at the parent to tell a new sticker from a placed one.
    Reparent(*graphic, _stickerCanvasOnInitialPlacement.Get());
    if (finger) {
        graphic->transform().setPosition(WorldOfScreen(finger->screenPosition));
    }
    graphic->OnSelectedTouchStart();
    _stickerForInitialPlacement = engine::Ref<StickerGraphic>(graphic);
    if (_fingerUpSubscription) {
        engine::TouchInput::onFingerUp.Unsubscribe(_fingerUpSubscription);
    }
    // Any finger's lift ends the placement, since the handler does not look at which finger it
    // was.
    _fingerUpSubscription = engine::TouchInput::onFingerUp.Subscribe(
        [this](const engine::TouchFinger&) { OnInitialStickerPlacementEnd(); });
    Select(graphic->selectable.Get());
}

// Ends a placement when this watch hears the finger lift first. If the picture reports its update
// first, OnStickerGraphicUpdated does the same work and cancels the watch, so the placement is not
// ended twice.
void StickerStoryTimeController::OnInitialStickerPlacementEnd() {
    if (_fingerUpSubscription) {
        engine::TouchInput::onFingerUp.Unsubscribe(_fingerUpSubscription);
        _fingerUpSubscription = 0;
    }
    if (auto* graphic = _stickerForInitialPlacement.Get()) {
        // Has to precede OnSelectedTouchEnd. It also clears _stickerForInitialPlacement, so an
        // update raised by that call is treated as an ordinary one.
        EndInitialPlacement(*graphic);
        graphic->OnSelectedTouchEnd();
    }
    _stickerForInitialPlacement = {};
}

void StickerStoryTimeController::EndInitialPlacement(StickerGraphic& graphic) {
    // Back in the sticker layer, on top, before the finished touch is committed there.
    Reparent(graphic, _stickerCanvas.Get());
    graphic.SetSortOrderToTop();
    _stickerForInitialPlacement = {};
    // The child has now placed the sticker, so saves include it from here on.
    _temporarySticker.reset();
}

void StickerStoryTimeController::OnStickerGraphicTouchStart(StickerGraphic& graphic) {
    // Only stickers already in the sticker layer are watched. A new one starts out over the drawer
    // in the placement layer, and watching it would close the drawer at once.
    if (_stickerCanvas && graphic.gameObject()->parent() == _stickerCanvas.Get()) {
        _isListeningToTouchPosition = true;
    }
}

void StickerStoryTimeController::OnStickerGraphicTouchEnd(StickerGraphic&) {
    _isListeningToTouchPosition = false;
}

void StickerStoryTimeController::Update() {
    // Checked each frame, but only during a touch on a placed sticker.
    if (_isListeningToTouchPosition) {
        TestTouchPosition();
    }
}

void StickerStoryTimeController::TestTouchPosition() {
    StickerSelectionMenu* drawer = _stickerSelectionMenu.Get();
    if (!drawer || !drawer->contentBackground) {
        return;
    }
    auto corners = drawer->contentBackground->GetWorldCorners(); // bottom-left, top-left, top-right, ...
    auto finger = engine::TouchInput::MostRecentFinger();
    // World y grows upwards, so a smaller y than the panel's top edge means the finger is level
    // with the drawer. With the top at 300 on a screen 1080 high, a touch at y = 800 gives 280 and
    // closes it. The isShowing check keeps this to one slide per opening.
    if (finger && WorldOfScreen(finger->screenPosition).y < corners[1].y && drawer->isShowing()) {
        drawer->setShowing(false);
        drawer->HideMenu();
    }
}

void StickerStoryTimeController::OnStickerGraphicTapped(const StickerDataPtr& stickerData) {
    StickerGraphic* graphic = _stickerGraphicManager->GetGraphicByData(stickerData);
    // The tapping finger has just lifted, so its place is the one the picture kept.
    const engine::Vec2 at = graphic->lastTapScreenPosition();
    auto* popup = StickerPopupMenu::Create(stickerData, graphic, _topMenu ? &_topMenu->transform() : nullptr);
    if (!popup) {
        return;
    }
    // Starts at false for each pop-up; DeleteSticker sets it when the sticker goes.
    _popupDeleted = false;
    graphic->SetSelfSelected(true);
    Select(popup->selectable.Get());
    popup->transform().setPosition(WorldOfScreen(at));
    // These subscriptions are not in _unsubscribers, since the pop-up is short-lived; OnPopupClose
    // clears them.
    popup->EventDeleteButtonPressed.Subscribe([this](const StickerDataPtr& s) { DeleteSticker(s); });
    popup->EventMirrorButtonPressed.Subscribe([this](const StickerDataPtr& s) { MirrorSticker(s); });
    popup->EventBeforeClose.Subscribe([this](StickerPopupMenu& p) { OnPopupClose(p); });
}

void StickerStoryTimeController::OnPopupClose(StickerPopupMenu& popupMenu) {
    // After a delete there is no picture left to deselect. In the other cases the selection made
    // when the pop-up opened is taken back.
    if (!_popupDeleted) {
        if (auto* graphic = popupMenu.stickerGraphic.Get()) {
            graphic->SetSelfSelected(false);
        }
    }
    _popupDeleted = false;
    popupMenu.EventDeleteButtonPressed.Clear();
    popupMenu.EventMirrorButtonPressed.Clear();
    popupMenu.EventBeforeClose.Clear();
}

void StickerStoryTimeController::DeleteSticker(const StickerDataPtr& stickerData) {
    // Set before the command runs, because running it removes the sticker that the closing pop-up
    // would otherwise deselect.
    _popupDeleted = true;
    _commandManager->AddAndRunCommand(std::make_shared<commands::RemoveSticker>(*_dataManager, stickerData));
}

void StickerStoryTimeController::MirrorSticker(const StickerDataPtr& stickerData) {
    // The command is given the wanted value, worked out at the press: an unmirrored sticker yields
    // true, a mirrored one false.
    _commandManager->AddAndRunCommand(
        std::make_shared<commands::MirrorSticker>(stickerData, !stickerData->isMirrored));
}

void StickerStoryTimeController::OnStickerGraphicUpdated(const StickerDataPtr& stickerData,
                                                         StickerGraphic& graphic) {
    // The placement has to end before the state is read below, so that position and sibling index
    // are those in the sticker layer and not in the placement layer.
    if (_stickerForInitialPlacement.Get() == &graphic) {
        // The holding finger's up reached the picture before the placement's own watch.
        if (_fingerUpSubscription) {
            engine::TouchInput::onFingerUp.Unsubscribe(_fingerUpSubscription);
            _fingerUpSubscription = 0;
        }
        EndInitialPlacement(graphic);
    }
    StickerTouchCommit::PictureState state;
    // Copied before the flag is cleared further down, so only the first finished touch of a new
    // sticker is passed on as temporary.
    state.isTemporary = graphic.isTemporary;
    const engine::Vec3 local = graphic.transform().localPosition();
    state.localPosition = {local.x, local.y, local.z};
    state.localVerticalScale = graphic.transform().localScale().y;
    state.siblingIndex = graphic.gameObject()->GetSiblingIndex();
    graphic.isTemporary = false;
    // Without a group there is nothing to record: the history stays as it is, and the scene is not
    // marked as changed.
    if (auto group = StickerTouchCommit::Build(*_dataManager, stickerData, state)) {
        _commandManager->AddAndRunCommand(group);
    }
}

// Parts that are missing are skipped. The last call acts on the touch input as a whole and not
// just on this scene, so each switch-off needs a matching switch-on.
void StickerStoryTimeController::SetInput(bool on) {
    if (_graphicRaycaster) {
        _graphicRaycaster->setEnabled(on);
    }
    if (_topMenu && _topMenu->graphicRaycaster) {
        _topMenu->graphicRaycaster->setEnabled(on);
    }
    if (_stickerSelectionMenu && _stickerSelectionMenu->graphicRaycaster) {
        _stickerSelectionMenu->graphicRaycaster->setEnabled(on);
    }
    engine::TouchInput::SetAllInput(on);
}

// Shows how a sticker is placed and mirrored: one is taken from the drawer, grown, moved to the
// middle, turned, sent back and removed. Input is off throughout, and since each wait can outlast
// the objects, picture and pop-up are checked again after it.
engine::Routine<> StickerStoryTimeController::PlayTutorial() {
    co_await engine::NextFrame{};
    ++_tutorialRuns;
    SetInput(false);
    co_await engine::WaitForSeconds{1.0};

    StickerSelectionMenu* drawer = _stickerSelectionMenu.Get();
    engine::GameObject* placement = _stickerCanvasOnInitialPlacement.Get();
    // The check for an empty list also protects the index below: size() - 1 on an empty list would
    // wrap round to a huge number. This early way out has to restore input and the run count as
    // the normal end does.
    if (!drawer || drawer->stickerMenuItems.empty() || !_dataManager || !placement) {
        SetInput(true);
        --_tutorialRuns;
        co_return;
    }
    // The third item; a sheet of fewer stickers shows its last one.
    const std::size_t index = std::min<std::size_t>(2, drawer->stickerMenuItems.size() - 1);
    // With five items the index is min(2, 4) = 2; with two it is min(2, 1) = 1.
    engine::Ref<StickerMenuItem> item = drawer->stickerMenuItems[index];
    // The start is a world position and is used with setPosition and Move, while the target is
    // local to the placement layer and is used with MoveLocal and setLocalPosition.
    const engine::Vec3 start = item->transform().position();
    const engine::Vec3 target{0, 0, 0};
    // Added without a command, so the demonstration leaves no trace in the history.
    StickerDataPtr sticker = _dataManager->CreateStickerData(item->stickerDesignData);
    // Keeps the sticker out of any save made while the tutorial runs.
    _tutorialSticker = sticker;
    engine::Ref<StickerGraphic> graphic(_stickerGraphicManager->GetGraphicByData(sticker));
    graphic->isTemporary = true;
    graphic->isLimitingScale = false;
    const float placed = sticker->designData->start_scale;
    float itemHeight = item->rectTransform ? item->rectTransform->sizeDelta().y : 1.0f;
    float pictureHeight = 1.0f;
    if (graphic->image) {
        // A picture height of zero is not taken over, because the starting scale divides by it.
        if (auto* rect = graphic->image->GetComponent<engine::RectTransform>();
            rect && rect->sizeDelta().y > 0) {
            pictureHeight = rect->sizeDelta().y;
        }
    }
    // Makes the picture as tall as its drawer item, so it seems to come out of the drawer. An item
    // 120 high and a picture 400 high give 0.3.
    const float starting = itemHeight / pictureHeight;
    Reparent(*graphic, placement);
    graphic->transform().setPosition(start);
    graphic->transform().setLocalScale({starting, starting, starting});
    graphic->SetSelfSelected(true);
    graphic->OnSelectedTouchStart();
    auto& t = graphic->transform();
    // Grows past the final size and settles back after the move: a start_scale of 0.8 goes up to
    // 1.0 first.
    co_await AllDone({engine::TweenShortcuts::Scale(t, placed * 1.25f, 1.0)});
    if (graphic) {
        co_await AllDone({engine::TweenShortcuts::MoveLocal(graphic->transform(), target, 0.5)});
    }
    if (graphic) {
        co_await AllDone({engine::TweenShortcuts::Scale(graphic->transform(), placed, 1.0)});
    }
    engine::Ref<StickerPopupMenu> popup;
    if (graphic) {
        // Made directly and not through OnStickerGraphicTapped, so none of the controller's
        // handlers listen to it and the pretended press records no command.
        popup = engine::Ref<StickerPopupMenu>(
            StickerPopupMenu::Create(sticker, graphic.Get(), &placement->transform()));
        if (popup) {
            popup->transform().setLocalPosition(target);
        }
    }
    co_await engine::WaitForSeconds{0.5};
    if (graphic) {
        // Only the picture is turned; the sticker's data keeps its mirrored state.
        graphic->transform().setLocalEulerAngles({0, 180, 0});
    }
    if (popup) {
        popup->FakeMirrorButtonPress();
    }
    co_await engine::WaitForSeconds{0.25};
    if (popup) {
        popup->FakeMirrorButtonRelease();
    }
    co_await engine::WaitForSeconds{0.25};
    if (popup) {
        popup->Close();
    }
    co_await engine::WaitForSeconds{0.5};
    if (graphic) {
        auto& back = graphic->transform();
        auto rotation = engine::TweenShortcuts::RotateLocal(back, {0, 0, 0}, 0.5);
        engine::TweenShortcuts::Move(back, start, 0.5);
        engine::TweenShortcuts::Scale(back, engine::Vec3{starting, starting, starting}, 0.5);
        // All three tweens last 0.5 seconds, so waiting for the rotation covers the other two.
        co_await AllDone({rotation});
    }
    // Removing the sticker raises the model's event, which takes the picture away and makes the
    // drawer item available again. After Dispose the model is already cleared, so this is skipped.
    if (_dataManager && !_disposed) {
        try {
            _dataManager->Remove(sticker->id);
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("The tutorial's sticker was already gone: ") + error.what());
        }
    }
    // Forgotten only after the removal, so that no save can catch the sticker in between.
    _tutorialSticker.reset();
    // Runs even when the scene was disposed meanwhile, because the touch input is shared beyond
    // this scene.
    SetInput(true);
    --_tutorialRuns;
}

} // namespace marivel::stickers

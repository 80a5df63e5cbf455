/*
 * Runs a colouring page from loading to exit. Initialize loads the design, BuildPieces wires
 * layers, history and menus, and play begins once a saved page has been offered. A brush stroke
 * goes straight into the brush area while the finger moves and becomes one history command when
 * the last page finger lifts; a bucket tap becomes a command at once. Commands work on the data
 * manager, whose events carry changed pixels back to the layers on screen. `_isPlaying` gates
 * touches and autosaves; Dispose clears it and runs the stored unsubscribers.
 */
#include "activities/coloring/ColorTheStoryController.h"

#include "activities/ActivitySounds.h"
#include "activities/PictureExport.h"
#include "activities/TopMenu.h"
#include "activities/coloring/ColorSelectionMenu.h"
#include "activities/coloring/ColorTheStoryDataManager.h"
#include "activities/coloring/ColoringSaveFiles.h"
#include "activities/coloring/FillArea.h"
#include "activities/coloring/LineArtArea.h"
#include "activities/coloring/Paint.h"
#include "activities/coloring/PaintBucketArea.h"
#include "activities/coloring/PaintbrushArea.h"
#include "activities/commands/CommandManager.h"
#include "analytics/ActivityImpressionTracker.h"
#include "core/WindowManager.h"
#include "core/transitions/ScreenFlash.h"
#include "core/windows/ConfirmationWindow.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/TouchDrag.h"
#include "engine/input/TouchFinger.h"
#include "engine/input/TouchInput.h"
#include "engine/input/TouchPinchScale.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace marivel::coloring {

namespace {
constexpr const char* ActivityName = "coloring_page";
constexpr const char* ToolSound = "Tool";
constexpr const char* ChangeSelectionSound = "ChangeSelection";
constexpr const char* PaintFillSound = "PaintFill";

// Walks up the parents, so the root itself and anything nested below it count as inside; a null
// object gives false.
bool IsInside(const engine::GameObject* object, const engine::GameObject* root) {
    for (; object; object = object->parent()) {
        if (object == root) {
            return true;
        }
    }
    return false;
}
} // namespace

const ActivityStartTexts& ColorTheStoryController::Texts() {
    static const ActivityStartTexts texts{ActivityName,
                                          "coloring_page_story{0}.json",
                                          "Trying to initialize ColorTheStory ",
                                          "Failed to load Color The Story design data ",
                                          "Failed to load Color The Story image ",
                                          "Failed to load Color The Story audio ",
                                          "Color The Story Error"};
    return texts;
}

ColorTheStoryController::ColorTheStoryController() = default;

ColorTheStoryController::~ColorTheStoryController() {
    Unsubscribe();
}

void ColorTheStoryController::Awake() {
    auto down =
        engine::TouchInput::onFingerDown.Subscribe([this](const engine::TouchFinger& f) { OnTouchDown(f); });
    auto update =
        engine::TouchInput::onFingerUpdate.Subscribe([this](const engine::TouchFinger& f) { OnTouch(f); });
    auto up =
        engine::TouchInput::onFingerUp.Subscribe([this](const engine::TouchFinger& f) { OnTouchUp(f); });
    auto tap = engine::TouchInput::onFingerTap.Subscribe([this](const engine::TouchFinger& f) { OnTap(f); });
    // The touch events are static and outlive this controller, so their handlers, which hold
    // `this`, must be removed before it goes. The ids are captured by value because the locals are
    // gone by then.
    _unsubscribers.push_back([=] {
        engine::TouchInput::onFingerDown.Unsubscribe(down);
        engine::TouchInput::onFingerUpdate.Unsubscribe(update);
        engine::TouchInput::onFingerUp.Unsubscribe(up);
        engine::TouchInput::onFingerTap.Unsubscribe(tap);
    });
}

void ColorTheStoryController::OnDestroy() {
    Unsubscribe();
}

void ColorTheStoryController::OnApplicationFocus(bool focused) {
    // Saves only when focus is lost; gaining it changes nothing.
    if (!focused) {
        TryAutosaving();
    }
}

void ColorTheStoryController::OnApplicationQuit() {
    TryAutosaving();
}

void ColorTheStoryController::Unsubscribe() {
    // The list is moved out before it is run, so each entry runs once even though Dispose,
    // OnDestroy and the destructor all call this. In the destructor the members still exist while
    // the body runs, so the entries can use the managers.
    auto unsubscribers = std::move(_unsubscribers);
    _unsubscribers.clear();
    for (auto& unsubscribe : unsubscribers) {
        unsubscribe();
    }
}

engine::Routine<> ColorTheStoryController::Initialize(int storyId) {
    co_await engine::NextFrame{};
    // The save name is per story: story 7 uses "ColorTheStory7_Data". It must be set before play,
    // which looks for saved files under it.
    _saveDataName = "ColorTheStory" + std::to_string(storyId) + "_Data";
    _assetManager = std::make_unique<AssetManager>();
    _activityDesignData =
        co_await RunActivityStart<ColorTheStoryDesignData>(Texts(), storyId, *_assetManager, *this);
    // Without a design there is nothing to select. Otherwise the brush and the first colour are
    // chosen here directly, so no choice by the user is needed before the first stroke.
    if (!_activityDesignData) {
        co_return;
    }
    SelectTool(SelectedTool::Paintbrush);
    if (!_palette.empty()) {
        SelectColor(_palette.front());
    }
}

bool ColorTheStoryController::IsUsable(const ColorTheStoryDesignData& design) const {
    // The start selects the first colour; a page without one cannot be coloured.
    return !design.colors.empty();
}

void ColorTheStoryController::CreateTracker(int storyId, const ColorTheStoryDesignData&) {
    _tracker = std::make_unique<analytics::ActivityImpressionTracker>(
        "Story Scene Color Activity", storyId, "color_story", ColorTheStoryDesignData::ElementName, false);
}

std::vector<std::string> ColorTheStoryController::Pictures(const ColorTheStoryDesignData& design) const {
    return {design.background_image};
}

std::string ColorTheStoryController::Music(const ColorTheStoryDesignData& design) const {
    return design.background_music;
}

void ColorTheStoryController::BuildPieces(const ColorTheStoryDesignData& design) {
    std::shared_ptr<engine::Sprite> sprite = AssetManager::GetCachedSprite(design.background_image);
    // A missing sprite or texture gives an empty picture, and the page size and the layers below
    // all follow from its size.
    engine::Picture lineArt = sprite && sprite->texture() ? sprite->texture()->Pixels() : engine::Picture();
    const int w = lineArt.Width();
    const int h = lineArt.Height();
    if (_pageContainer) {
        _pageContainer->setSizeDelta({static_cast<float>(w), static_cast<float>(h)});
    }
    _palette = design.Palette();

    if (_lineArtArea) {
        _lineArtArea->Initialize(lineArt);
        // The data manager is built before the subscriptions below, which need its events. Without
        // a line art layer it gets a blank picture of the same size, so the brush still works,
        // while OnTap refuses to fill.
        _dataManager = std::make_unique<ColorTheStoryDataManager>(_lineArtArea->ReferencePicture());
    } else {
        engine::Log::Error("Color The Story: the scene has no line art layer");
        _dataManager = std::make_unique<ColorTheStoryDataManager>(engine::Picture(w, h));
    }
    // The history is created before the top menu, which binds to it on creation.
    _commandManager = std::make_shared<commands::CommandManager>();
    _topMenu = engine::Ref<TopMenu>(
        TopMenu::Create(_commandManager, _menuContainer ? &_menuContainer->transform() : nullptr));
    _colorSelectionMenu = engine::Ref<ColorSelectionMenu>(ColorSelectionMenu::Create(
        _palette, _paintbrushSize, _menuContainer ? &_menuContainer->transform() : nullptr));
    if (_paintbrushArea) {
        _paintbrushArea->Initialize(w, h);
    }
    if (_paintBucketArea) {
        _paintBucketArea->Initialize(w, h);
    }

    auto history = _commandManager->EventUpdateCommandList.Subscribe([this] {
        // Two flags with different lives: the first is cleared by each Save and drives autosaving,
        // the second is cleared when play is pressed and goes into the exit report.
        _isChangedSinceLastSave = true;
        _hasModified = true;
    });
    auto paint = _dataManager->EventUpdatePaint.Subscribe([this](const auto& pixels, LayerRect changed) {
        if (_paintbrushArea) {
            _paintbrushArea->UpdateTexture(pixels, changed);
        }
    });
    auto fill = _dataManager->EventUpdateFloodFill.Subscribe([this](const auto& pixels, LayerRect changed) {
        // The sound follows the fill layer's event, not the tap, so a tap refused by the line art
        // adds no command and stays silent.
        ActivitySounds::Play(PaintFillSound);
        if (_paintBucketArea) {
            _paintBucketArea->UpdateTexture(pixels, changed);
        }
    });
    // The managers are tested when this runs, since the entry is kept until Dispose or
    // destruction.
    _unsubscribers.push_back([this, history, paint, fill] {
        if (_commandManager) {
            _commandManager->EventUpdateCommandList.Unsubscribe(history);
        }
        if (_dataManager) {
            _dataManager->EventUpdatePaint.Unsubscribe(paint);
            _dataManager->EventUpdateFloodFill.Unsubscribe(fill);
        }
    });
    if (_topMenu) {
        _topMenu->EventClickExitButton.Subscribe([this] { OnExitButtonClicked(); });
        _topMenu->EventClickDownloadButton.Subscribe([this] { OnClickScreenshotButton(); });
    }
    if (_colorSelectionMenu) {
        _colorSelectionMenu->EventClickColor.Subscribe([this](engine::Rgba8 c) { OnClickedColorOption(c); });
        _colorSelectionMenu->EventClickPaintbrush.Subscribe([this] { OnSelectedPaintbrush(); });
        _colorSelectionMenu->EventClickPaintBucket.Subscribe([this] { OnSelectedPaintBucket(); });
        _colorSelectionMenu->EventUpdateBrushSizeValue.Subscribe(
            [this](int size) { OnPaintBrushSizeSliderChange(size); });
    }
}

void ColorTheStoryController::OnClickPlay() {
    _hasModified = false;
    if (_tracker) {
        _tracker->OnLoad("");
    }
    StartRoutine(PlayRoutine());
}

engine::Routine<> ColorTheStoryController::PlayRoutine() {
    // Touches on the page are ignored while the prompt is open, because `_isPlaying` is set only
    // after it. Choosing to start over deletes nothing here; the saved files stay until the next
    // Save under the same name.
    if (ColoringSaveFiles(_saveDataName).HasSavedPaintbrush()) {
        ConfirmationWindow* window = WindowManager::CreateConfirmationWindow(
            "app/mrv", "app/continue_activity", "app/yes_activity", "app/start_over");
        if (window) {
            const bool yes = co_await window->WaitForDecision();
            if (yes) {
                Load();
            }
        } else {
            // Without the prompt the child's work is not thrown away: it is restored.
            engine::Log::Error(
                "Color The Story: the continue prompt could not be opened; the saved page is restored");
            Load();
        }
    }
    // The activity may have been left while the prompt was waiting; play must not be switched on
    // again after Dispose.
    if (!_disposed) {
        _isPlaying = true;
    }
}

void ColorTheStoryController::SelectTool(SelectedTool tool) {
    // Only the sound depends on a real change. The finger count and the sprites are applied on
    // every call, so choosing the current tool again is silent but still sets them.
    if (tool != _selectedTool) {
        ActivitySounds::Play(ToolSound);
        _selectedTool = tool;
    }
    switch (tool) {
    case SelectedTool::PaintBucket:
        if (_pageDrag) {
            // A fill needs only a tap, so a single finger is free to drag the page.
            _pageDrag->requiredFingerCount = 1;
        }
        if (_colorSelectionMenu) {
            _colorSelectionMenu->SetPaintBucketActive();
        }
        break;
    case SelectedTool::Paintbrush:
        // One finger paints; two drag the page.
        if (_pageDrag) {
            _pageDrag->requiredFingerCount = 2;
        }
        if (_colorSelectionMenu) {
            _colorSelectionMenu->SetPaintbrushActive();
        }
        break;
    case SelectedTool::Unset:
        if (_pageDrag) {
            _pageDrag->requiredFingerCount = 1;
        }
        break;
    }
}

void ColorTheStoryController::OnClickedColorOption(engine::Rgba8 color) {
    // Tapping the current colour does nothing. The first colour is set through SelectColor
    // instead, so the page opens without this sound.
    if (color == _drawColor) {
        return;
    }
    ActivitySounds::Play(ChangeSelectionSound);
    SelectColor(color);
}

void ColorTheStoryController::SelectColor(engine::Rgba8 color) {
    _drawColor = color;
    if (_colorSelectionMenu) {
        // The menu throws for a colour it does not list, so callers pass palette entries only.
        _colorSelectionMenu->SelectColor(color);
    }
}

engine::Vec2 ColorTheStoryController::GetTouchPositionAt(engine::Vec2 screenPoint, bool clamp) const {
    if (!_pageBack || !_dataManager) {
        // (-1, -1) stands for no position; OnTap rejects it by its range check.
        return {-1, -1};
    }
    const std::optional<engine::Vec2> local =
        engine::UiSystem::ScreenPointToLocalPointInRectangle(*_pageBack, screenPoint);
    const engine::Rect rect = _pageBack->rect();
    if (!local || rect.width <= 0 || rect.height <= 0) {
        return {-1, -1};
    }
    // The reference point is the top-left corner: u runs 0..1 left to right, v 0..1 bottom to top.
    float u = local->x / rect.width;
    // Local y runs from -height at the bottom to 0 at the top, hence the added 1. On an 800 x 600
    // rectangle with 1600 x 1200 data, local (200, -150) gives u = 0.25 and v = 0.75, so the
    // result is (400, 900). When clamped, u and v can be exactly 1, so a result may equal the
    // width or height; code that indexes pixels must check the upper end.
    float v = local->y / rect.height + 1.0f;
    if (clamp) {
        u = std::clamp(u, 0.0f, 1.0f);
        v = std::clamp(v, 0.0f, 1.0f);
    }
    return {u * static_cast<float>(_dataManager->GetWidth()),
            v * static_cast<float>(_dataManager->GetHeight())};
}

ColorTheStoryController::PixelPosition
ColorTheStoryController::GetTouchPosition(const engine::TouchFinger& finger, bool clamp) const {
    const engine::Vec2 p = GetTouchPositionAt(finger.screenPosition, clamp);
    return {static_cast<int>(std::trunc(p.x)), static_cast<int>(std::trunc(p.y))};
}

bool ColorTheStoryController::IsPageFinger(const engine::TouchFinger& finger) const {
    // Decided by where the finger started: one that began on a menu and slid over the page does
    // not count, and one that began on the page still counts after leaving it.
    return _isPlaying && _pageContainer && IsInside(finger.startedOver.Get(), _pageContainer->gameObject());
}

void ColorTheStoryController::OnTouchDown(const engine::TouchFinger& finger) {
    if (_colorSelectionMenu) {
        // Done for every finger, also off the page, so the slider does not vanish while the screen
        // is touched; the lift queues the fade again.
        _colorSelectionMenu->CancelPaintbrushSliderFadeOut();
    }
    if (!IsPageFinger(finger)) {
        return;
    }
    // Must come before painting, because TryPaint works only when the set holds exactly one
    // finger.
    _pageFingers.insert(finger.index);
    if (_selectedTool == SelectedTool::Paintbrush) {
        TryPaint(finger);
    }
}

void ColorTheStoryController::OnTouch(const engine::TouchFinger& finger) {
    if (finger.down || !_pageFingers.contains(finger.index)) {
        return; // the down frame painted already
    }
    if (_selectedTool == SelectedTool::Paintbrush) {
        TryPaint(finger);
    }
}

void ColorTheStoryController::TryPaint(const engine::TouchFinger& finger) {
    // With two fingers down the page is being dragged, so neither paints.
    if (_pageFingers.size() != 1 || !_paintbrushArea) {
        return;
    }
    const PixelPosition q = GetTouchPosition(finger, true);
    // The first sample of a stroke has no predecessor and passes its own point as both ends; later
    // ones run from the last point to the new one. Positions are clamped, so a stroke leaving the
    // page continues along its edge.
    if (!_previousPosition) {
        _previousPosition = BrushPoint{static_cast<float>(q.x), static_cast<float>(q.y)};
    }
    _paintbrushArea->Input(_previousPosition, q.x, q.y, _drawColor, _paintbrushSize);
    _previousPosition = BrushPoint{static_cast<float>(q.x), static_cast<float>(q.y)};
}

void ColorTheStoryController::OnTouchUp(const engine::TouchFinger& finger) {
    if (_colorSelectionMenu) {
        _colorSelectionMenu->OnTouchEnd();
    }
    // A finger that never counted as a page finger ends here, so lifting one from a menu adds no
    // command.
    if (_pageFingers.erase(finger.index) == 0) {
        return;
    }
    // The command waits for the last page finger, so one gesture makes one undo step.
    if (_pageFingers.empty() && _selectedTool == SelectedTool::Paintbrush && _paintbrushArea &&
        _dataManager && _commandManager) {
        _commandManager->AddAndRunCommand(std::make_shared<Paint>(
            *_dataManager, _paintbrushArea->GetPaintedArea(), _paintbrushArea->ChangedSinceSync()));
    }
    // Reset on every page finger's lift, even if another stays down. The remaining finger may then
    // paint alone, and without this its first point would be joined by a line to where the stroke
    // last was.
    _previousPosition.reset();
}

void ColorTheStoryController::OnTap(const engine::TouchFinger& finger) {
    if (_selectedTool != SelectedTool::PaintBucket || !IsPageFinger(finger) || !_dataManager ||
        !_lineArtArea || !_commandManager) {
        return;
    }
    // Not clamped: a tap beyond the page should be ignored by the check below, not moved to the
    // nearest edge pixel.
    const PixelPosition p = GetTouchPosition(finger, false);
    if (p.x < 0 || p.y < 0 || p.x >= _dataManager->GetWidth() || p.y >= _dataManager->GetHeight()) {
        return;
    }
    // Rows are counted from the bottom, as v is. With width 1600, pixel (400, 900) has index 400 +
    // 900 * 1600 = 1440400.
    const int index = p.x + p.y * _dataManager->GetWidth();
    if (_lineArtArea->IsPixelValidFillSpot(index)) {
        _commandManager->AddAndRunCommand(std::make_shared<FillArea>(*_dataManager, index, _drawColor));
    }
}

void ColorTheStoryController::LateUpdate() {
    // Other code moves and scales the page freely; the limits are applied here every frame, to the
    // framing glide as well.
    ClampView();
}

void ColorTheStoryController::ClampView() {
    if (!_pageContainer || !_pageMovementBounds || !_workAreaRectTransform) {
        return;
    }
    engine::Transform& page = _pageContainer->gameObject()->transform();
    const float s = page.localScale().x;
    if (s < MinScale) {
        page.setLocalScale({MinScale, MinScale, MinScale});
    } else if (s > MaxScale) {
        page.setLocalScale({MaxScale, MaxScale, MaxScale});
    }
    const engine::Rect bounds = _pageMovementBounds->rect();
    const engine::Rect area = _workAreaRectTransform->rect();
    const engine::Vec3 scale = page.localScale();
    engine::Vec3 position = page.localPosition();
    if (s * bounds.width < area.width && s * bounds.height < area.height) {
        // The page fits, so it may move until its edge meets the work area's: width 800 at scale 1
        // in an area of 1200 gives 600 - 400, so x stays within -200..200.
        const float limitX = area.width / 2 - scale.x * bounds.width / 2;
        const float limitY = area.height / 2 - scale.y * bounds.height / 2;
        position.x = std::clamp(position.x, -limitX, limitX);
        position.y = std::clamp(position.y, -limitY, limitY);
    } else {
        // The page is larger in at least one direction and may move only by what sticks out: width
        // 1000 at scale 2 in an area of 1200 gives 1000 - 600, so x stays within -400..400. A
        // direction that does not stick out is centred at 0.
        const float overflowX = scale.x * bounds.width / 2 - area.width / 2;
        const float overflowY = scale.y * bounds.height / 2 - area.height / 2;
        position.x = overflowX > 0 ? std::clamp(position.x, -overflowX, overflowX) : 0.0f;
        position.y = overflowY > 0 ? std::clamp(position.y, -overflowY, overflowY) : 0.0f;
    }
    page.setLocalPosition({position.x, position.y, 0});
}

void ColorTheStoryController::Save() {
    if (!_dataManager) {
        return;
    }
    ColoringSaveFiles(_saveDataName).Save(_dataManager->PaintPicture(), _dataManager->FloodFillPicture());
    // Cleared after writing, so the next autosave waits for another history update.
    _isChangedSinceLastSave = false;
}

void ColorTheStoryController::Load() {
    if (!_dataManager) {
        return;
    }
    const ColoringSaveFiles files(_saveDataName);
    const int w = _dataManager->GetWidth();
    const int h = _dataManager->GetHeight();
    // Both layers are read at the current page's size and handed over together, not as commands,
    // so restoring adds no undo step here.
    _dataManager->Deserialize(ColoringSaveFiles::LoadLayer(files.PaintbrushName(), w, h),
                              ColoringSaveFiles::LoadLayer(files.PaintBucketName(), w, h));
}

void ColorTheStoryController::TryAutosaving() {
    // The play test keeps a page that has not been started from being written over the saved one.
    if (_isPlaying && _isChangedSinceLastSave) {
        engine::Log::Info("Autosaving to avoid lost progress.");
        Save();
    }
}

void ColorTheStoryController::OnExitBeforeStart() {
    if (_tracker) {
        _tracker->OnUnload(false);
    }
    // No Save here: the layers are still blank before play, and writing them would replace the
    // saved page.
    Exit();
}

void ColorTheStoryController::OnExitButtonClicked() {
    if (_tracker) {
        _tracker->OnUnload(_hasModified);
    }
    // Saved whether or not anything changed, and before Exit, which disposes the pieces.
    Save();
    Exit();
}

void ColorTheStoryController::OnClickScreenshotButton() {
    if (!_pageContainer || !_workAreaRectTransform || !_pageEdgeRectTransform) {
        RenderPicture();
        return;
    }
    // The page glides to a framed, centred view first, as if a photo were taken of it.
    const float edgeHeight = _pageEdgeRectTransform->rect().height;
    // Scales the framed page to the work area's height: an edge 900 high in an area of 720 gives
    // 0.8. ClampView still applies, so a value outside MinScale..MaxScale is not kept.
    const float k = edgeHeight > 0 ? _workAreaRectTransform->rect().height / edgeHeight : 1.0f;
    engine::Transform& page = _pageContainer->gameObject()->transform();
    // A second tap during the glide replaces it, so one glide at a time leads to an export.
    if (_framing) {
        _framing->Kill(false);
    }
    _framing = engine::Tweens::NewSequence();
    _framing->SetTarget(gameObject());
    _framing->Append(engine::TweenShortcuts::Scale(page, k, FramingDuration));
    _framing->Join(engine::TweenShortcuts::MoveLocal(page, {0, 0, 0}, FramingDuration));
    _framing->OnComplete([this] { RenderPicture(); });
}

void ColorTheStoryController::RenderPicture() {
    if (!_dataManager) {
        return;
    }
    const float a = _pageBack ? _pageBack->rect().width : 0.0f;
    const float b = _blackBorderRectTransform ? _blackBorderRectTransform->rect().width : a;
    const float e = _pageEdgeRectTransform ? _pageEdgeRectTransform->rect().width : b;
    // Both are thicknesses per side. Widths of 1000, 1020 and 1100 give a black border of 20 / 2 =
    // 10 and a white one of 50 - 10 = 40. A missing rectangle takes the width of the next inner
    // one, so its border becomes 0.
    const int blackBorderSize = static_cast<int>(std::trunc(b - a)) / 2;
    const int whiteBorderSize = static_cast<int>(std::trunc((e - a) * 0.5f)) - blackBorderSize;
    ScreenFlash::Create();
    // Rectangles that are not nested give sizes below 0, which count as no border.
    auto picture = std::make_shared<const engine::Picture>(
        _dataManager->CreateImageTexture2D(whiteBorderSize, blackBorderSize));
    PictureExport::Export(picture, PictureExport::AlbumName, "ColoringStory.png");
}

void ColorTheStoryController::Exit() {
    // Everything is released before the event, so a listener receives a controller that has
    // already stopped.
    Dispose();
    EventOnExit.Invoke(*this);
}

void ColorTheStoryController::Dispose() {
    // Set first, so a PlayRoutine still waiting for its answer does not start play afterwards.
    _disposed = true;
    if (_framing) {
        // A glide left running would call RenderPicture on a page that has been closed.
        _framing->Kill(false);
        _framing.reset();
    }
    _isPlaying = false;
    _pageFingers.clear();
    // Comes before the history is disposed, so an update raised by that cannot mark the page as
    // changed.
    Unsubscribe();
    if (_assetManager) {
        _assetManager->Dispose();
    }
    if (_commandManager) {
        _commandManager->Dispose();
    }
    if (_topMenu) {
        _topMenu->Dispose();
    }
    if (_colorSelectionMenu) {
        _colorSelectionMenu->Dispose();
    }
    if (_paintbrushArea) {
        _paintbrushArea->Dispose();
    }
    if (_paintBucketArea) {
        _paintBucketArea->Dispose();
    }
    if (_lineArtArea) {
        _lineArtArea->Dispose();
    }
}

} // namespace marivel::coloring

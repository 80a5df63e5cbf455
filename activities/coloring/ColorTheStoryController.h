#pragma once

#include "activities/ActivityStart.h"
#include "activities/coloring/ColorTheStoryDesignData.h"
#include "activities/coloring/PaintbrushCanvas.h"
#include "core/assets/AssetManager.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Rgba8.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
class Sequence;
class TouchDrag;
class TouchPinchScale;
struct TouchFinger;
} // namespace engine

namespace marivel {
class TopMenu;
namespace commands {
class CommandManager;
}
namespace analytics {
class ActivityImpressionTracker;
}
} // namespace marivel

namespace marivel::coloring {

class ColorSelectionMenu;
class ColorTheStoryDataManager;
class LineArtArea;
class PaintBucketArea;
class PaintbrushArea;

enum class SelectedTool { Unset = 0, Paintbrush = 1, PaintBucket = 2 };

// The colouring page (activity "coloring_page", scene "ColorTheStory"): a story's line art
// coloured with a brush and a paint bucket, with undo and redo, pinch and drag of the page, the
// story's palette, export to the gallery and the work saved per kid.
//
// Only fingers that go down on the page while play is on paint or fill: a finger that starts on
// the top bar, the palette or a window, or before play, is left to them.
class ColorTheStoryController : public engine::Component, public ActivityStartSteps<ColorTheStoryDesignData> {
public:
    static constexpr const char* ControllerName = "ColorTheStoryController";
    static constexpr int DefaultPaintbrushSize = 8;
    static constexpr float MinScale = 0.5f;
    static constexpr float MaxScale = 5.0f;
    static constexpr double FramingDuration = 0.5;

    static const ActivityStartTexts& Texts();

    ColorTheStoryController();
    ~ColorTheStoryController() override;

    // Set in the scene.
    engine::Ref<engine::GameObject> _menuContainer;
    engine::Ref<engine::RectTransform> _workAreaRectTransform;
    engine::Ref<engine::RectTransform> _pageContainer;
    engine::Ref<engine::RectTransform> _pageMovementBounds;
    engine::Ref<engine::RectTransform> _pageEdgeRectTransform;
    engine::Ref<engine::RectTransform> _blackBorderRectTransform;
    engine::Ref<engine::RectTransform> _pageBack;
    engine::Ref<PaintBucketArea> _paintBucketArea;
    engine::Ref<PaintbrushArea> _paintbrushArea;
    engine::Ref<LineArtArea> _lineArtArea;
    engine::Ref<engine::TouchDrag> _pageDrag;
    engine::Ref<engine::TouchPinchScale> _pagePinch;

    engine::Event<ColorTheStoryController&> EventOnExit;

    engine::Routine<> Initialize(int storyId);
    void OnClickPlay() override;
    void OnExitBeforeStart() override;
    void OnExitButtonClicked();
    // The top bar's download: frames the page, then RenderPicture.
    void OnClickScreenshotButton();
    // Composes the picture with its frame and margin and saves it to the gallery and a GUID file.
    void RenderPicture();

    void OnClickedColorOption(engine::Rgba8 color);
    void OnSelectedPaintbrush() { SelectTool(SelectedTool::Paintbrush); }
    void OnSelectedPaintBucket() { SelectTool(SelectedTool::PaintBucket); }
    void OnPaintBrushSizeSliderChange(int newBrushSize) { _paintbrushSize = newBrushSize; }

    void OnTouchDown(const engine::TouchFinger& finger);
    void OnTouch(const engine::TouchFinger& finger);
    void OnTouchUp(const engine::TouchFinger& finger);
    void OnTap(const engine::TouchFinger& finger);

    void SelectTool(SelectedTool tool);
    void SelectColor(engine::Rgba8 color);
    // The picture pixel under a screen point (pixels, y down), x from the left and y from the
    // bottom; with clamp limited to 0..W and 0..H (W or H itself lies outside the picture).
    engine::Vec2 GetTouchPositionAt(engine::Vec2 screenPoint, bool clampToBounds) const;
    struct PixelPosition {
        int x = 0;
        int y = 0;
    };
    PixelPosition GetTouchPosition(const engine::TouchFinger& finger, bool clampToBounds) const;
    // Keeps the page's scale in 0.5..5 and the movement bounds over the work area.
    void ClampView();

    void Save();
    void Load();
    void TryAutosaving();
    void Exit() override;
    void Dispose();

    // For tests and scripts.
    SelectedTool selectedTool() const { return _selectedTool; }
    engine::Rgba8 drawColor() const { return _drawColor; }
    int paintbrushSize() const { return _paintbrushSize; }
    bool isPlaying() const { return _isPlaying; }
    bool isChangedSinceLastSave() const { return _isChangedSinceLastSave; }
    bool hasModified() const { return _hasModified; }
    int touchCount() const { return static_cast<int>(_pageFingers.size()); }
    ColorTheStoryDataManager* dataManager() const { return _dataManager.get(); }
    commands::CommandManager* commandManager() const { return _commandManager.get(); }
    ColorSelectionMenu* colorSelectionMenu() const { return _colorSelectionMenu.Get(); }
    TopMenu* topMenu() const { return _topMenu.Get(); }
    const std::vector<engine::Rgba8>& palette() const { return _palette; }
    const std::string& saveDataName() const { return _saveDataName; }

    std::string TypeName() const override { return ControllerName; }

    // The common start's hooks.
    bool IsUsable(const ColorTheStoryDesignData& design) const override;
    void CreateTracker(int storyId, const ColorTheStoryDesignData& design) override;
    std::vector<std::string> Pictures(const ColorTheStoryDesignData& design) const override;
    std::string Music(const ColorTheStoryDesignData& design) const override;
    void BuildPieces(const ColorTheStoryDesignData& design) override;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    engine::Routine<> PlayRoutine();
    bool IsPageFinger(const engine::TouchFinger& finger) const;
    void TryPaint(const engine::TouchFinger& finger);
    void Unsubscribe();

    std::string _saveDataName;
    std::unique_ptr<AssetManager> _assetManager;
    std::shared_ptr<ColorTheStoryDesignData> _activityDesignData;
    std::vector<engine::Rgba8> _palette;
    std::unique_ptr<ColorTheStoryDataManager> _dataManager;
    std::shared_ptr<commands::CommandManager> _commandManager;
    engine::Ref<TopMenu> _topMenu;
    engine::Ref<ColorSelectionMenu> _colorSelectionMenu;
    std::unique_ptr<analytics::ActivityImpressionTracker> _tracker;

    SelectedTool _selectedTool = SelectedTool::Unset;
    engine::Rgba8 _drawColor;
    int _paintbrushSize = DefaultPaintbrushSize;
    std::set<int> _pageFingers; // the fingers down on the page, by index
    std::optional<BrushPoint> _previousPosition;
    bool _isPlaying = false;
    bool _isChangedSinceLastSave = true;
    bool _hasModified = false;
    bool _disposed = false;

    std::shared_ptr<engine::Sequence> _framing;
    std::vector<std::function<void()>> _unsubscribers;
};

} // namespace marivel::coloring

#pragma once

#include "activities/stickers/StickerData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <memory>

namespace engine {
class Image;
class Sprite;
class Transform;
class TouchSelectable;
} // namespace engine

namespace marivel::stickers {

// The picture of one placed sticker in the sticker layer. It follows its record (position, scale
// within the design's bounds, mirroring, stacking position as its sibling index), shows a glow
// while selected, and reports the start and end of a touch and a tap. Dragging and pinching are
// the template's TouchDrag and TouchPinchScale, which move and scale the picture directly; while
// touched the picture only keeps its scale within bounds. Made from "StickerStoryTimeGraphic".
//
// The gesture layer raises a finger's up before its tap, so a tap is reported only when a touch
// had already been completed before the tapping touch began: the first tap on a sticker selects
// it, the second one opens its pop-up.
class StickerGraphic : public engine::Component {
public:
    static constexpr float ImagePixelSizeToSizeDeltaMultiplier = 0.675f;
    static constexpr float AlphaHitThreshold = 0.5f;

    // Set in the template.
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Image> _blurImage;
    engine::Ref<engine::TouchSelectable> selectable;

    int stickerDataId = -1;
    StickerDataPtr stickerData;
    // A sticker being dragged out of the drawer, or the tutorial's.
    bool isTemporary = false;
    bool isLimitingScale = true;

    engine::Event<StickerGraphic&> EventFinishUpdate;
    engine::Event<StickerGraphic&> EventTap;
    engine::Event<StickerGraphic&> EventTouchStart;
    engine::Event<StickerGraphic&> EventTouchEnd;

    static StickerGraphic* Create(const StickerDataPtr& stickerData, std::shared_ptr<engine::Sprite> sprite,
                                  std::shared_ptr<engine::Sprite> spriteBlur,
                                  engine::Transform* parentTransform);
    void Initialize(const StickerDataPtr& stickerData, std::shared_ptr<engine::Sprite> sprite,
                    std::shared_ptr<engine::Sprite> spriteBlur);

    void UpdateToMatchData();
    // Local scale (-c when mirrored else c, c, 0) with c the value clamped to the design's bounds.
    void SetProperScaling(float scaleValue);
    void SetPosition(engine::Vec3 position);
    void SetSortOrder(int sortOrder);
    void SetSortOrderToTop();

    // Keeps the picture selected without a finger (its pop-up is open, or the tutorial shows
    // it), with its glow; cleared, the glow goes unless a finger still selects it.
    void SetSelfSelected(bool selected);
    void OnSelected();
    void OnDeselected();
    void OnSelectedTouchStart();
    void OnSelectedTouchEnd();
    void OnTapped();
    void OnTapped(engine::Vec2 screenPosition);

    // Takes the picture out of the scene (a touch in progress ends without a finish).
    void Remove();
    void Dispose();

    // Where the last tap of this picture was (screen pixels, top-left origin).
    engine::Vec2 lastTapScreenPosition() const { return _lastTapScreenPosition; }
    bool isTouched() const { return _isTouched; }
    int touchesUp() const { return _touchesUp; }
    bool isGlowShowing() const;

    std::string TypeName() const override { return "StickerStoryTime.StickerGraphic"; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void EndTouchWithoutFinish();
    void Unsubscribe();

    bool _isTouched = false;
    int _touchesUp = 0;
    // The completed touches counted when the current touch began (the tap rule above).
    int _touchesUpAtTouchStart = 0;
    engine::Vec2 _lastTapScreenPosition{};
    int _updateSubscription = 0;
    int _selectedId = 0, _deselectedId = 0, _downId = 0, _upId = 0, _tapId = 0;
    engine::Ref<engine::TouchSelectable> _subscribedSelectable;
};

} // namespace marivel::stickers

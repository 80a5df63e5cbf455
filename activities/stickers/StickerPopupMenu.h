#pragma once

#include "activities/stickers/StickerData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <memory>

namespace engine {
class Button;
class Sprite;
class Transform;
class TouchSelectable;
struct TouchFinger;
} // namespace engine

namespace marivel::stickers {

class StickerGraphic;

// The pop-up a tap on a placed sticker opens at the finger: mirror and delete. It closes once: on
// its first button press, or on a tap anywhere else. Made from "StickerStoryTimePopupMenu".
class StickerPopupMenu : public engine::Component {
public:
    // Set in the template.
    engine::Ref<engine::Button> _mirrorButton;
    engine::Ref<engine::Button> _deleteButton;
    engine::Ref<engine::TouchSelectable> selectable;
    // Names of the mirror button's pictures.
    std::string _mirrorButtonNormalSprite;
    std::string _mirrorButtonPressedSprite;

    StickerDataPtr _stickerData;
    engine::Ref<StickerGraphic> stickerGraphic;

    engine::Event<const StickerDataPtr&> EventMirrorButtonPressed;
    engine::Event<const StickerDataPtr&> EventDeleteButtonPressed;
    engine::Event<StickerPopupMenu&> EventBeforeClose;

    static StickerPopupMenu* Create(const StickerDataPtr& stickerData, StickerGraphic* stickerGraphic,
                                    engine::Transform* transformParent);
    void Initialize(const StickerDataPtr& stickerData, StickerGraphic* stickerGraphic);

    void OnEventMirrorButtonPressed();
    void OnEventDeleteButtonPressed();
    void OnTappedAnywhereElse();
    void Close();
    void FakeMirrorButtonPress();
    void FakeMirrorButtonRelease();

    bool isClosed() const { return _closed; }

    std::string TypeName() const override { return "StickerStoryTime.StickerPopupMenu"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnAnyTap(const engine::TouchFinger& finger);

    bool _closed = false;
    int _tapSubscription = 0;
};

} // namespace marivel::stickers

#pragma once

#include "activities/stickers/StickerDataManager.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"

#include <memory>

namespace engine {
class Button;
class Image;
class RectTransform;
class Sprite;
class Transform;
struct TouchFinger;
} // namespace engine

namespace marivel::stickers {

// One item of the sticker drawer. A press released within a second is a tap (place the
// sticker); a press held still for more than a second is a hold (drag a new sticker out); a press
// that moves more than 30 scaled units is left to the drawer's scrolling. Only while its button
// is interactable (the design is still available). Made from "StickerStoryTimeMenuItem".
class StickerMenuItem : public engine::Component,
                        public engine::PointerDownHandler,
                        public engine::PointerUpHandler {
public:
    static constexpr float SecondsUntilPressBecomesHeld = 1.0f;
    static constexpr float MaxDistanceToRegisterPress = 30.0f;

    // Set in the template.
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _stickerImage;

    StickerDataManager::DesignPtr stickerDesignData;

    engine::Event<const StickerDataManager::DesignPtr&> EventClick;
    engine::Event<const StickerDataManager::DesignPtr&> EventHeld;

    static StickerMenuItem* Create(const StickerDataManager::DesignPtr& design,
                                   std::shared_ptr<engine::Sprite> sprite,
                                   engine::Transform* parentTransform);
    void Initialize(const StickerDataManager::DesignPtr& design, std::shared_ptr<engine::Sprite> sprite);

    void SetIsAvailable(bool isAvailable);
    bool IsAvailable() const;
    void OnPressed();
    void OnReleased();
    void OnTapped();
    void OnHeld();

    bool isTracking() const { return _trackingFinger != nullptr || _pressPending; }

    void OnPointerDown(engine::PointerEventData&) override { OnPressed(); }
    void OnPointerUp(engine::PointerEventData&) override { OnReleased(); }

    std::string TypeName() const override { return "StickerStoryTime.StickerMenuItem"; }

protected:
    void Start() override;
    void Update() override;

private:
    std::shared_ptr<engine::TouchFinger> _trackingFinger;
    // The UI reports the press before the gesture layer has made its finger; the finger is
    // taken in the same frame's update.
    bool _pressPending = false;
};

} // namespace marivel::stickers

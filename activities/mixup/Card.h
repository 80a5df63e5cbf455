#pragma once

#include "activities/mixup/StoryMixupDesignData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <memory>

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;
class TouchSelectable;
} // namespace engine

namespace marivel::mixup {

// One photo of the picture mix-up: it lies tilted at its place on the table, grows when it is
// picked up and shrinks to slot size over the drawer. Made from "StoryMixupCard".
class Card : public engine::Component {
public:
    static constexpr engine::Vec3 LocalScaleWhenResting{1, 1, 1};
    static constexpr engine::Vec3 LocalScaleWhenHeld{1.25f, 1.25f, 1.25f};
    static constexpr engine::Vec3 OriginalScale{1, 1, 1};

    // Set in the template.
    engine::Ref<engine::Image> _cardImage;
    engine::Ref<engine::GameObject> _xImage;
    engine::Ref<engine::GameObject> _cheatContainer;
    engine::Ref<engine::Text> _cheatText;
    engine::Ref<engine::RectTransform> _imageRectTransform;
    engine::Ref<engine::TouchSelectable> selectable;

    // Set at run time.
    std::shared_ptr<PhotoDesignData> photoDesignData;

    engine::Event<Card&> EventTouchStart;
    engine::Event<Card&> EventTouchEnd;

    // Builds "StoryMixupCard" under `transformParent` and lays it at its table place, tilted by
    // `angle` degrees (counter-clockwise).
    static Card* Create(const PhotoDesignData& photoDesignData, engine::Vec3 localPosition, float angle,
                        engine::GameObject* transformParent);
    void Initialize(const PhotoDesignData& photoDesignData, engine::Vec3 localPosition, float angle);

    void SetToInitialDisplay();
    void PickUp(engine::GameObject* parent);
    void Drop(engine::GameObject* parent);
    void SetOverBottomState(bool isOverBottom, float heightOfTarget);
    bool GetOverBottomState() const { return _isOverBottom; }
    std::shared_ptr<engine::Sprite> GetSprite() const;
    void Show();
    void Hide();
    void EnableCheatMode();
    void DisableCheatMode();
    void OnTouchStarted() { EventTouchStart.Invoke(*this); }
    void OnTouchEnded() { EventTouchEnd.Invoke(*this); }
    // The ejection: the cross, the way back to the table place, the landing sound. Ends after
    // 1.75 s.
    engine::Routine<> AnimateMoveBackToStartPosition(engine::GameObject* dropOntoTransform);
    void Dispose();

    engine::Vec3 startingLocalPosition() const { return _startingLocalPosition; }
    float outOfDrawerRotation() const { return _outOfDrawerRotation; }
    engine::GameObject* initialParent() const { return _initialParent.Get(); }

    std::string TypeName() const override { return "Card"; }

protected:
    void Awake() override;

private:
    void SetWorldRotation(float angle);

    engine::Vec3 _startingLocalPosition{};
    float _outOfDrawerRotation = 0;
    engine::Ref<engine::GameObject> _initialParent;
    bool _isOverBottom = false;
    int _downSubscription = 0;
    int _upSubscription = 0;
};

} // namespace marivel::mixup

#pragma once

#include "activities/memorymatch/StoryMemoryMatchDesignData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Sequence;
class Sprite;
class Transform;
} // namespace engine

namespace marivel::memorymatch {

// One card of the memory match: it lies tilted face down in its grid cell, turns face up when
// tapped (half a revolution about the vertical axis, the face fading in), turns back, and once
// matched turns invisible while keeping its cell. Made from "StoryMemoryMatchCard".
class Card : public engine::Component {
public:
    static constexpr double FlipAnimationDuration = 0.15;
    static constexpr engine::Color CheatTint{0.5f, 0.5f, 0.5f, 1};

    // Set in the template.
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::GameObject> _graphicsContainer;
    engine::Ref<engine::Image> _frontImage;
    engine::Ref<engine::Image> _backImage;
    engine::Ref<engine::Button> _button;

    bool isFlipped = false;
    bool isBeingRemovedFromPlay = false;
    engine::Vec3 originalRotation{};
    engine::Vec3 flippedRotation{};
    CardDesignData cardDesignData;
    int pairId = 0;
    int cardId = 0;

    engine::Event<Card&> EventClicked;

    static Card* Create(int id, const CardDesignData& cardDesignData, const std::string& cardBackSprite,
                        engine::Transform* parentTransform);
    void Initialize(int id, const CardDesignData& cardDesignData, const std::string& cardBackSpriteName);

    void MakeInvisible();
    void OnClickedTile();
    // One turn: a frame, then 0.15 s of rotation and face fade together; then the callback.
    engine::Routine<> Flip(std::function<void()> callback = {});
    void EnableCheatMode();
    void DisableCheatMode();
    void Remove() { Dispose(); }
    void Dispose();

    // The tilt, drawn once before the first frame (whole degrees in [-12, 11]).
    float tilt() const { return _tilt; }
    // The tilt about the screen axis that the graphics container shows now.
    float VisibleAngle() const;

    std::string TypeName() const override { return "StoryMemoryMatch.Card"; }

protected:
    void Awake() override;

private:
    void PickTilt();

    std::shared_ptr<engine::Sprite> _cardBackSprite;
    std::shared_ptr<engine::Sequence> _sequence;
    float _tilt = 0;
    bool _tiltPicked = false;
};

} // namespace marivel::memorymatch

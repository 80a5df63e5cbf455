#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <string>

namespace engine {
class Image;
class RectTransform;
class Transform;
} // namespace engine

namespace marivel::memorymatch {

class Card;
class DrawerSlot;

// The flying copy of a matched card: it zooms to the centre beside its partner, pulses, and
// flies into its drawer slot, which it fills as it lands. Made from
// "StoryMemoryMatchCardToDrawerSlotAnimated".
class CardToDrawerSlotAnimated : public engine::Component {
public:
    static constexpr double CenterDuration = 0.5;
    static constexpr float CenterScale = 3;
    static constexpr double PulseDuration = 0.5;
    static constexpr float PulseAmount = 0.5f;
    static constexpr double MoveDuration = 0.4;

    // Setting: the right copy's displacement from the centre point; the left one takes minus it.
    engine::Vec3 _centerOffset{200, 0, 0};

    // Set in the template.
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Image> _frontImage;

    static CardToDrawerSlotAnimated* Create(Card& card, engine::Vec3 center, float centerOffsetMultiplier,
                                            DrawerSlot* drawerSlot, engine::Transform* parentTransform);
    void Initialize(Card& card, engine::Vec3 centerOfScreenPosition, float centerOffsetMultiplier,
                    DrawerSlot* drawerSlot);

    engine::Routine<> MoveToCenter();
    engine::Routine<> Pulse();
    engine::Routine<> MoveToDrawer();
    engine::Routine<> MoveToDrawerInScreenCenter();
    engine::Routine<> MoveToPosition(engine::Vec3 position);
    void Dispose();

    std::string TypeName() const override { return "StoryMemoryMatch.CardToDrawerSlotAnimated"; }

private:
    float _thisHeight = 1;
    engine::Ref<Card> _card;
    engine::Vec3 _centerOfScreenPosition{};
    float _centerOffsetMultiplier = 1;
    engine::Ref<DrawerSlot> _drawerSlot;
};

} // namespace marivel::memorymatch

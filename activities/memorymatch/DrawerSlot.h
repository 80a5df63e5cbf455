#pragma once

#include "activities/memorymatch/StoryMemoryMatchDesignData.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class Image;
class RectTransform;
class Transform;
} // namespace engine

namespace marivel::memorymatch {

// One slot of the memory match's drawer: an empty-slot picture that a matched card fills.
// Made from "StoryMemoryMatchDrawerSlot".
class DrawerSlot : public engine::Component {
public:
    // Set in the template.
    engine::Ref<engine::RectTransform> cardImageRectTransform;
    engine::Ref<engine::Image> _slotImage;
    engine::Ref<engine::Image> _cardImage;
    engine::Ref<engine::Image> _cardShadowImage;

    static DrawerSlot* Create(const std::string& slotSpritePath, engine::Transform* transformParent);
    void Initialize(const std::string& slotSpritePath);
    // The card picture's height on screen: its rectangle's height times its world vertical scale.
    float GetRealHeight() const;
    void SetFill(const CardDesignData& cardDesignData);
    bool IsFilled() const { return _filled; }

    std::string TypeName() const override { return "StoryMemoryMatch.DrawerSlot"; }

private:
    bool _filled = false;
};

} // namespace marivel::memorymatch

/*
 * Turns a drawer slot from empty to filled. Create makes the instance from its template and runs
 * Initialize, which sets the slot picture and makes the card and its shadow fully transparent.
 * SetFill later gives the card its sprite, shows both again and sets the flag that IsFilled reads.
 * A picture that is not set is skipped.
 */
#include "activities/memorymatch/DrawerSlot.h"

#include "activities/memorymatch/MemoryMatchTemplates.h"
#include "core/assets/AssetManager.h"
#include "core/prefabs/PrefabCacher.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace marivel::memorymatch {

DrawerSlot* DrawerSlot::Create(const std::string& slotSpritePath, engine::Transform* transformParent) {
    auto* slot = PrefabCacher::CreateInstance<DrawerSlot>(MemoryMatchTemplates::DrawerSlot, transformParent);
    if (slot) {
        slot->Initialize(slotSpritePath);
    }
    return slot;
}

void DrawerSlot::Initialize(const std::string& slotSpritePath) {
    if (_slotImage) {
        _slotImage->setSprite(AssetManager::GetCachedSprite(slotSpritePath));
    }
    if (_cardImage) {
        _cardImage->setColor({0, 0, 0, 0});
    }
    if (_cardShadowImage) {
        _cardShadowImage->setColor({0, 0, 0, 0});
    }
    _filled = false;
}

float DrawerSlot::GetRealHeight() const {
    if (!cardImageRectTransform) {
        return 0;
    }
    // The world scale includes the parents' scaling: a rectangle 150 high at a vertical scale of
    // 0.5 gives 75.
    return cardImageRectTransform->rect().height * cardImageRectTransform->transform().lossyScale().y;
}

void DrawerSlot::SetFill(const CardDesignData& design) {
    if (_cardImage) {
        _cardImage->setSprite(AssetManager::GetCachedSprite(design.image));
        _cardImage->setColor(engine::Color::White());
    }
    if (_cardShadowImage) {
        _cardShadowImage->setColor(engine::Color::White());
    }
    _filled = true;
}

} // namespace marivel::memorymatch

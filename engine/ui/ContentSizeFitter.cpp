/*
 * Picks a preferred size from the first suitable component and applies it to the axes set to
 * PreferredSize. Fit measures once, before changing either axis, so the height does not react to
 * the new width within the same call.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

Vec2 ContentSizeFitter::PreferredSize() const {
    if (auto* group = GetComponent<LayoutGroup>(); group && group->enabled()) {
        return group->PreferredSize();
    }
    if (auto* text = GetComponent<Text>()) {
        return text->PreferredSize();
    }
    if (auto* image = GetComponent<Image>(); image && image->sprite) {
        return {image->sprite->rect().width, image->sprite->rect().height};
    }
    // With nothing to measure, the current size is returned, so fitting asks for the size already
    // there.
    return RectOf(gameObject())->rect().size();
}

void ContentSizeFitter::Fit() {
    if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) {
        return;
    }
    auto* rt = RectOf(gameObject());
    Vec2 size = PreferredSize();
    if (horizontalFit == FitMode::PreferredSize) {
        rt->SetSizeWithCurrentAnchors(0, size.x);
    }
    if (verticalFit == FitMode::PreferredSize) {
        rt->SetSizeWithCurrentAnchors(1, size.y);
    }
}

} // namespace engine

/*
 * Places the map when it starts: first at the configured end, then centred on the last story's
 * icon if there is one. The second placement overrides the first only when every piece it needs is
 * found.
 */
#include "map/MapIconsController.h"

#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "map/StoryIconDisplay.h"

namespace marivel {

void MapIconsController::Start() {
    if (auto* scroll = mapScrollRect.Get()) {
        // Layout has to be up to date before a normalised position is turned into an offset.
        engine::Canvas::ForceUpdateCanvases();
        scroll->setHorizontalNormalizedPosition(startNormalizedPosition);
    }
    ScrollToLastStory();
}

void MapIconsController::ScrollToLastStory() {
    GameManager* manager = GameManager::Instance();
    if (!manager || manager->lastStoryID < 1) {
        return;
    }
    StoryIconDisplay* match = nullptr;
    for (auto& ref : storyIcons) {
        auto* icon = ref.Get();
        // Empty references and icons without story data are skipped.
        if (icon && icon->GetStoryIcon() && icon->GetStoryIcon()->storyNumber == manager->lastStoryID) {
            match = icon;
            break;
        }
    }
    auto* scroll = mapScrollRect.Get();
    if (!match || !scroll || !scroll->content) {
        return; // lastStoryID stays for the next map
    }
    engine::Canvas::ForceUpdateCanvases();
    engine::RectTransform* content = scroll->content;
    engine::RectTransform* viewport =
        scroll->viewport ? scroll->viewport : scroll->gameObject()->GetComponent<engine::RectTransform>();
    // The icon's x in the content's own space. With a viewport 1000 wide and an icon at 1800, the
    // content moves to 500 - 1800 = -1300.
    const float x = content->transform().InverseTransformPoint(match->transform().position()).x;
    const float viewportWidth = viewport ? viewport->rect().width : 0.0f;
    // The same computation serves both layout directions; nothing clamps to the content's edges.
    content->setAnchoredPosition({viewportWidth * 0.5f - x, content->anchoredPosition().y});
    // Consumed only after a successful scroll.
    manager->lastStoryID = -1;
}

} // namespace marivel

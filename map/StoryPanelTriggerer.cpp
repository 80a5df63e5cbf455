/*
 * Turns a press on a map icon into an animated opening, and logs an error instead when the pressed
 * object is null or has no icon display, or when no controller exists.
 */
#include "map/StoryPanelTriggerer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "map/StoryIconDisplay.h"
#include "map/StoryPanelManager.h"

namespace marivel {

void StoryPanelTriggerer::TriggerPanelManager(engine::GameObject* navIcon) {
    auto* icon = navIcon ? navIcon->GetComponent<StoryIconDisplay>() : nullptr;
    auto* manager = StoryPanelManager::Instance();
    if (!icon || !manager) {
        engine::Log::Error("A story icon was pressed without an icon display or a pop-up controller");
        return;
    }
    manager->OpenPanel(*icon, false);
}

} // namespace marivel

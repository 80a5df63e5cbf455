/*
 * Passes a press of the tile's button on as EventClick, and shows or hides the tile by switching
 * its whole game object.
 */
#include "accounts/windows/CreateNewProfileButton.h"

#include "accounts/windows/WindowButtons.h"
#include "core/prefabs/PrefabCacher.h"
#include "engine/core/GameObject.h"

namespace marivel {

CreateNewProfileButton* CreateNewProfileButton::Create(engine::Transform* parentTransform) {
    return PrefabCacher::CreateInstance<CreateNewProfileButton>(TemplateName, parentTransform);
}

void CreateNewProfileButton::Awake() {
    OnClick(button, this, [](CreateNewProfileButton& tile) { tile.EventClick.Invoke(); });
}

// Hiding keeps the subscribers, so the tile can be shown again without rebuilding.
void CreateNewProfileButton::SetVisible(bool value) {
    gameObject()->SetActive(value);
}

} // namespace marivel

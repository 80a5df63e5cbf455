/*
 * Replaces a placeholder with the panel template and publishes the parts found in it. The story
 * manager receives the text component first and then the panel, which other components reach
 * through it.
 */
#include "story/panel/TextPanelSpawner.h"

#include "core/localization/JSONLocalizer.h"
#include "core/prefabs/PrefabCacher.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "story/StoryManager.h"
#include "story/panel/TextPanelSelector.h"

namespace marivel {

// The placeholder is removed before the build, so the two are not meant to show together.
void TextPanelSpawner::Start() {
    if (panel) {
        engine::Destroy(panel.Get());
    }
    auto* built = PrefabCacher::CreateInstance<engine::Transform>(PanelTemplate, &transform());
    if (!built) {
        return;
    }
    // Brings the new instance to a scale of 1 relative to this object, its parent.
    built->setLocalScale({1, 1, 1});
    engine::GameObject& root = built->gameObject();
    textLocalizer = engine::Ref<JSONLocalizer>(root.GetComponentInChildren<JSONLocalizer>(true));
    textPanelSelector = engine::Ref<TextPanelSelector>(root.GetComponentInChildren<TextPanelSelector>(true));
    if (StoryManager* story = StoryManager::Instance()) {
        story->UpdateJsonLocalizer(textLocalizer.Get());
        story->textPanelSelector = textPanelSelector;
    }
}

} // namespace marivel

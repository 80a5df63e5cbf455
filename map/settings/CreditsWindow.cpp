/*
 * Creates the credits page and turns a press of its back button into EventGoBack, leaving
 * navigation to whoever subscribes. Create returns null when the template yields no page, so
 * callers must check before subscribing.
 */
#include "map/settings/CreditsWindow.h"

#include "core/prefabs/PrefabCacher.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace marivel {

CreditsWindow* CreditsWindow::Create() {
    auto* page = PrefabCacher::CreateInstance<CreditsWindow>(TemplateName);
    if (page) {
        page->Initialize();
    }
    return page;
}

void CreditsWindow::Initialize() {
    if (auto* back = _backButton.Get()) {
        engine::Ref<CreditsWindow> self(this);
        back->onClick.AddListener([self] {
            if (auto* page = self.Get()) {
                page->EventGoBack.Invoke();
            }
        });
    }
}

void CreditsWindow::Dispose() {
    EventGoBack.Clear();
    engine::DestroyImmediate(gameObject());
}

} // namespace marivel

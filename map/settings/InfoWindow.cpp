/*
 * Creates a text page from its template and destroys it on Dispose, with no events or listeners to
 * release.
 */
#include "map/settings/InfoWindow.h"

#include "core/prefabs/PrefabCacher.h"
#include "engine/core/GameObject.h"

namespace marivel {

InfoWindow* InfoWindow::Create() {
    auto* page = PrefabCacher::CreateInstance<InfoWindow>(TemplateName);
    if (page) {
        page->Initialize();
    }
    return page;
}

void InfoWindow::Dispose() {
    engine::DestroyImmediate(gameObject());
}

} // namespace marivel

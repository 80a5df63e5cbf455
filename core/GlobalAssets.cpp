/*
 * Keeps one process-wide reference to the object made from the template: CreateOnce sets it only
 * after every step has succeeded, so a failed attempt can be repeated.
 */
#include "core/GlobalAssets.h"

#include "engine/core/Log.h"
#include "engine/templates/ResourceStore.h"
#include "engine/templates/Template.h"

namespace marivel {

namespace {
engine::Ref<engine::GameObject>& Object() {
    static engine::Ref<engine::GameObject> object;
    return object;
}
} // namespace

engine::GameObject* GlobalAssets::CreateOnce() {
    if (Object()) {
        return Object().Get();
    }
    auto tmpl = engine::ResourceStore::Shared().LoadTemplate("GlobalAssets");
    if (!tmpl) {
        return nullptr;
    }
    engine::GameObject* object = tmpl->Instantiate();
    if (!object) {
        engine::Log::Error("The built-in template GlobalAssets could not be instantiated");
        return nullptr;
    }
    engine::DontDestroyOnLoad(object);
    Object() = engine::Ref<engine::GameObject>(object);
    return object;
}

engine::GameObject* GlobalAssets::Get() {
    return Object().Get();
}

// Only the reference is cleared; the object itself is not destroyed, so a later CreateOnce makes
// another one.
void GlobalAssets::Forget() {
    Object() = {};
}

} // namespace marivel

#include "core/GlobalAssets.h"

#include "core/GlobalCoroutine.h"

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
    // FIXME: build from the "GlobalAssets" resource template once the template registry is wired in.
    auto* object = engine::GameObject::Create("GlobalAssets");
    object->AddComponent<GlobalCoroutine>();
    engine::DontDestroyOnLoad(object);
    Object() = engine::Ref<engine::GameObject>(object);
    return object;
}

engine::GameObject* GlobalAssets::Get() {
    return Object().Get();
}

void GlobalAssets::Forget() {
    Object() = {};
}

} // namespace marivel

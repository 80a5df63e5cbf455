#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace marivel {

// Owns the map of the "GlobalMenu" scene: replaces it when the first start-up of the run
// completes and on every localisation update, so only one map (and one menu) exists at a time.
class GlobalMenuMapSpawner : public engine::Component {
public:
    static constexpr const char* MapTemplate = "GlobalMenuMap";

    // The map this spawner owns; the scene presets it.
    engine::Ref<engine::GameObject> activeMenuMap;

    // Destroys the current map and builds "GlobalMenuMap" in the current layout direction.
    void InstantiateMenuMap();

    // The spawner of the loaded map scene, if any.
    static GlobalMenuMapSpawner* Current();

    std::string TypeName() const override { return "GlobalMenuMapSpawner"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Event<>::Id localizationSubscription_ = 0;
    engine::Event<>::Id startupSubscription_ = 0;
};

} // namespace marivel

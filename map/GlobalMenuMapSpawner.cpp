/*
 * Rebuilds the menu map from its prefab on two signals. The localisation subscription lasts from
 * enable to disable; the start-up one lasts from Start until its first event or destruction. An id
 * of 0 means not subscribed, and both callbacks go through a Ref in case the spawner is gone.
 */
#include "map/GlobalMenuMapSpawner.h"

#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/prefabs/PrefabCacher.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "map/MenuManager.h"

namespace marivel {

GlobalMenuMapSpawner* GlobalMenuMapSpawner::Current() {
    return engine::GameObject::FindObjectOfType<GlobalMenuMapSpawner>();
}

void GlobalMenuMapSpawner::OnEnable() {
    engine::Ref<GlobalMenuMapSpawner> self(this);
    localizationSubscription_ = LocalizationManager::SubscribeUpdateLocalization([self] {
        if (auto* spawner = self.Get()) {
            spawner->InstantiateMenuMap();
        }
    });
}

void GlobalMenuMapSpawner::OnDisable() {
    if (localizationSubscription_) {
        LocalizationManager::UnsubscribeUpdateLocalization(localizationSubscription_);
        localizationSubscription_ = 0;
    }
}

void GlobalMenuMapSpawner::Start() {
    engine::Ref<GlobalMenuMapSpawner> self(this);
    startupSubscription_ = GameManager::OnStartupComplete().Subscribe([self] {
        if (auto* spawner = self.Get()) {
            // Unsubscribing first makes this a one-time rebuild, so later completions do not
            // replace the map.
            GameManager::OnStartupComplete().Unsubscribe(spawner->startupSubscription_);
            spawner->startupSubscription_ = 0;
            spawner->InstantiateMenuMap();
        }
    });
}

void GlobalMenuMapSpawner::OnDestroy() {
    // Harmless after an earlier OnDisable, which zeroed the id.
    OnDisable();
    if (startupSubscription_) {
        GameManager::OnStartupComplete().Unsubscribe(startupSubscription_);
        startupSubscription_ = 0;
    }
}

void GlobalMenuMapSpawner::InstantiateMenuMap() {
    if (auto* old = activeMenuMap.Get()) {
        // At once, so the new map's menu is the only one that finds itself in the scene.
        engine::DestroyImmediate(old);
    }
    // Cleared before creation, so a failed CreateInstance leaves no reference to the destroyed
    // map.
    activeMenuMap = nullptr;
    if (auto* menu = PrefabCacher::CreateInstance<engine::Transform>(MapTemplate, nullptr)) {
        activeMenuMap = engine::Ref<engine::GameObject>(&menu->gameObject());
    }
}

} // namespace marivel

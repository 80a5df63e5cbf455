/*
 * Runs a hidden gem from load to tap. The sound is loaded in Awake and held until OnDestroy, so a
 * tap can play it without waiting, while Start settles the sparkle's drawing order. Collect hides
 * the gem, has MetaProgression pick and record a piece, and opens the pop-up for it.
 */
#include "map/progression/DazidGem.h"

#include "core/WindowManager.h"
#include "core/sound/SoundController.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Renderer2D.h"
#include "map/progression/MetaProgression.h"

namespace marivel {

void DazidGem::Awake() {
    if (!sound.empty()) {
        _soundHandle = engine::ContentCatalog::Instance().Load(sound.key, engine::AssetType::AudioClip);
    }
}

void DazidGem::OnDestroy() {
    if (_soundHandle) {
        engine::ContentCatalog::Instance().Release(_soundHandle);
        _soundHandle.reset();
    }
}

void DazidGem::Start() {
    if (!sparklePSR) {
        return;
    }
    engine::GameObject* parent = gameObject()->parent();
    // An override on the direct parent wins and spares the search for a canvas.
    if (auto* override = parent ? parent->GetComponent<DazidGemSparkleSortingOrderOverride>() : nullptr) {
        sparklePSR->sortingOrder = override->sortingOrder;
        return;
    }
    StartRoutine(FindSparkleOrder());
}

engine::Routine<> DazidGem::FindSparkleOrder() {
    engine::Ref<engine::GameObject> current(gameObject());
    while (true) {
        // Only parents are checked, not the gem's own object. With a panel between gem and canvas,
        // the first pass sees the panel, and the second, a frame end later, finds the canvas; a
        // canvas order of 4 gives the sparkle 5.
        engine::GameObject* parent = current ? current->parent() : nullptr;
        if (!parent) {
            co_return; // the top was reached without a canvas: the sparkle keeps its order
        }
        if (auto* canvas = parent->GetComponent<engine::Canvas>()) {
            if (sparklePSR) {
                sparklePSR->sortingOrder = canvas->sortingOrder + 1;
            }
            co_return;
        }
        co_await engine::EndOfFrame{};
        current = engine::Ref<engine::GameObject>(parent);
    }
}

void DazidGem::SetState(bool newState) {
    engine::GameObject* target = rootObject ? rootObject.Get() : gameObject();
    target->SetActive(newState);
}

void DazidGem::Collect() {
    // A clip that is unset or has not finished loading is skipped; the gem is still collected.
    if (_soundHandle && _soundHandle->Succeeded()) {
        SoundController::PlayOneShot(_soundHandle->Get<engine::AudioClip>());
    }
    SetState(false);
    MetaProgression* progression = MetaProgression::Instance();
    if (!progression) {
        engine::Log::Error("A gem was tapped but there is no progression model to collect it");
        return;
    }
    auto key = progression->CollectGemAsRandomCollectible();
    // With no piece left to collect the key is empty, so no info comes back and no pop-up opens.
    if (auto info = progression->GetCollectedItemInfo(key)) {
        WindowManager::CreateGemCollectedWindow(*info);
    }
}

} // namespace marivel

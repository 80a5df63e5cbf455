/*
 * Loads a content catalog from a typed address and plays the sound found under a typed key.
 * SaveToPreferences stores a field's text under its object name and OnEnable reads it back by the
 * same name, so renaming a field's object loses its saved text. TestAssetRef runs as a chain of
 * callbacks: the content system is initialised, then the catalog is loaded, then the clip, each
 * step starting only when the one before has finished.
 */
#include "core/console/TestRemote.h"

#include "core/PlayerPrefs.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"

namespace marivel {

void TestRemote::OnEnable() {
    auto& prefs = PlayerPrefs::Get();
    for (auto* field : {URL.Get(), Assetref.Get()}) {
        // A field with nothing stored keeps the text it already has.
        if (field && prefs.HasKey(field->gameObject()->name())) {
            field->SetTextWithoutNotify(prefs.GetString(field->gameObject()->name()));
        }
    }
}

void TestRemote::SaveToPreferences(const std::string& text) {
    engine::GameObject* focused = engine::EventSystem::current().currentSelectedGameObject();
    if (!focused) {
        return;
    }
    auto& prefs = PlayerPrefs::Get();
    prefs.SetString(focused->name(), text);
    prefs.Save();
}

void TestRemote::TestAssetRef() {
    if (!URL || !Assetref) {
        engine::Log::Error("TestRemote needs its two fields");
        return;
    }
    engine::Ref<TestRemote> self(this);
    // Both texts are copied now, so edits made while the catalog loads do not change this run.
    std::string address = URL->text();
    std::string key = Assetref->text();
    auto& catalog = engine::ContentCatalog::Instance();
    catalog.Initialize()->OnCompleted([self, address, key] {
        auto load = engine::ContentCatalog::Instance().LoadCatalog(address);
        load->OnCompleted([self, load, key] {
            if (!load->Succeeded()) {
                engine::Log::Error("TestRemote: the catalog could not be loaded: " + load->Error());
                return;
            }
            engine::ContentCatalog::Instance().Load(
                key, engine::AssetType::AudioClip, [self](const engine::AssetHandle& handle) {
                    auto clip = handle->Succeeded() ? handle->Get<engine::AudioClip>() : nullptr;
                    if (!clip) {
                        engine::Log::Error("TestRemote: the sound could not be loaded");
                        return;
                    }
                    // The component may have gone while the clip was loading.
                    if (self) {
                        self->TestAudioSource.PlayOneShot(clip);
                    }
                });
        });
    });
}

} // namespace marivel

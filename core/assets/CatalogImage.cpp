/*
 * Puts catalog sprites into UI images, either through a free function whose caller owns the handle
 * or through a component that owns one itself. The component waits until the catalog is
 * initialised, and each key change releases the old load before the next one starts.
 */
#include "core/assets/CatalogImage.h"

#include "engine/content/ContentCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace marivel {

engine::AssetHandle LoadSpriteInto(const std::string& key, engine::Ref<engine::Image> image,
                                   std::function<void(bool loaded)> done) {
    auto& catalog = engine::ContentCatalog::Instance();
    if (!catalog.HasKey(key, engine::AssetType::Sprite)) {
        engine::Log::Error("The content catalog has no sprite \"" + key + "\"");
        if (done) {
            done(false);
        }
        // `done` has already run when null is returned here, so a callback must not rely on the
        // caller having stored the handle.
        return nullptr;
    }
    // The image is looked up again when the load ends, since it may be gone by then. `done` still
    // gets true in that case: it reports that the sprite loaded, not that it was shown.
    return catalog.Load(key, engine::AssetType::Sprite, [image, key, done](const engine::AssetHandle& h) {
        auto sprite = h->Succeeded() ? h->Get<engine::Sprite>() : nullptr;
        if (!sprite) {
            engine::Log::Error("The sprite \"" + key + "\" did not load: " + h->Error());
        } else if (auto* target = image.Get()) {
            target->setSprite(sprite);
        }
        if (done) {
            done(sprite != nullptr);
        }
    });
}

void ReleaseSprite(engine::AssetHandle& handle) {
    if (handle) {
        engine::ContentCatalog::Instance().Release(handle);
        handle.reset();
    }
}

void CatalogImage::Awake() {
    if (key.empty()) {
        return;
    }
    if (engine::ContentCatalog::Instance().IsInitialized()) {
        SetKey(key);
        return;
    }
    // The first scene is built before the installed catalog has been read.
    StartRoutine("WaitForCatalog", WaitForCatalog());
}

engine::Routine<> CatalogImage::WaitForCatalog() {
    co_await engine::WaitUntil{[] { return engine::ContentCatalog::Instance().IsInitialized(); }};
    // `key` is read after the wait, so a value assigned to it in the meantime is the one loaded.
    SetKey(key);
}

void CatalogImage::SetKey(const std::string& newKey) {
    key = newKey;
    ReleaseSprite(handle_);
    if (auto* image = gameObject()->GetComponent<engine::Image>()) {
        handle_ = LoadSpriteInto(key, engine::Ref<engine::Image>(image));
    } else {
        engine::Log::Error("CatalogImage on \"" + gameObject()->name() + "\" has no image to show \"" + key +
                           "\"");
    }
}

void CatalogImage::OnDestroy() {
    ReleaseSprite(handle_);
}

} // namespace marivel

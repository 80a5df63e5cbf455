/*
 * Sets up a small sticker scene without the app's scene flow and turns gestures into pointer
 * events. SetUp registers the templates, builds the canvas with its layer and selector, and caches
 * a sprite for each picture of the fixture sheet, so later lookups by name find them. The gesture
 * helpers queue events and then run frames, because a press, a move and a release have to be seen
 * in separate frames. Tap and Drag use finger 0, Pinch uses 1 and 2, so one can be combined with
 * the other.
 */
#pragma once

#include "activities/ActivitySounds.h"
#include "activities/stickers/StickerDataManager.h"
#include "core/assets/AssetManager.h"
#include "core/prefabs/PrefabCacher.h"
#include "engine/core/GameObject.h"
#include "engine/input/FingerSelector.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "tests/activities/HeadlessSceneFixture.h"
#include "tests/activities/StickerTestSupport.h"

#include <memory>
#include <string>

namespace activities_test {

// The headless screen with one canvas at scale 1 holding the sticker layer (its origin at
// the screen centre), a finger selector, the sticker templates and the fixture sheet's sprites
// cached (opaque squares of 100 pixels, glows of 120).
class StickerSceneFixture : public activity_testing::HeadlessSceneFixture {
protected:
    void SetUp() override {
        HeadlessSceneFixture::SetUp();
        auto* registry = engine::GameObject::Create("Registry");
        // The registry stays inactive until its cacher has its entries, so the cacher does not
        // start up with an empty list.
        registry->SetActive(false);
        std::vector<marivel::PrefabEntry> entries;
        // These two use one template for any layout direction.
        for (const char* name : {"StickerStoryTimeGraphic", "StickerStoryTimeMenuItem"}) {
            entries.push_back({name, {{marivel::UILayoutType::Any, {std::string("stickers/") + name}}}});
        }
        // The menus have a mirrored template for right-to-left layouts, such as
        // stickers/StickerStoryTimePopupMenuRtl.
        for (const char* name : {"StickerStoryTimeSelectionMenu", "StickerStoryTimePopupMenu"}) {
            entries.push_back(
                {name,
                 {{marivel::UILayoutType::LeftToRight, {std::string("stickers/") + name}},
                  {marivel::UILayoutType::RightToLeft, {std::string("stickers/") + name + "Rtl"}}}});
        }
        registry->AddComponent<marivel::PrefabCacher>()->SetPrefabs(std::move(entries));
        registry->SetActive(true);

        canvas_ = engine::GameObject::Create("Canvas");
        canvas_->AddComponent<engine::Canvas>();
        canvas_->AddComponent<engine::GraphicRaycaster>();
        layer_ = engine::GameObject::Create("Stickers", canvas_);
        // As large as the screen and centred on it, which ScreenOf relies on.
        layer_->AddComponent<engine::RectTransform>()->setSizeDelta({kWidth, kHeight});
        selector_ = engine::GameObject::Create("Selector")->AddComponent<engine::FingerSelector>();

        sheet_ = FixtureSheet();
        for (const auto& design : sheet_.stickers) {
            Cache(design.image, 100);
            Cache(design.blur_image, 120);
        }
    }
    static void Cache(const std::string& name, int side) {
        marivel::AssetManager::CacheSpriteDirect(
            name,
            engine::Sprite::FromPicture(engine::Picture(side, side, engine::Rgba8{200, 60, 60, 255}), name));
    }

    // Screen point (top-left origin) of a point of the sticker layer.
    static engine::Vec2 ScreenOf(engine::Vec3 layerPoint) {
        // Layer y grows upwards and screen y downwards, hence the minus: layer point (10, 50) is
        // 10 pixels right of the screen centre and 50 above it.
        return {kWidth / 2.0f + layerPoint.x, kHeight / 2.0f - layerPoint.y};
    }
    void Tap(engine::Vec2 p) {
        engine::PointerInput::PushDown(0, p);
        Frames(1);
        engine::PointerInput::PushUp(0, p);
        Frames(1);
    }
    // Moves in equal steps, one per frame. From x 0 to 100 in ten steps the finger is at 10, 20
    // and so on up to 100, so it has reached b before it lifts.
    void Drag(engine::Vec2 a, engine::Vec2 b, int steps = 10) {
        engine::PointerInput::PushDown(0, a);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            engine::PointerInput::PushMove(0, a + (b - a) * (static_cast<float>(i) / steps));
            Frames(1);
        }
        engine::PointerInput::PushUp(0, b);
        Frames(1);
    }
    // Two fingers around `centre`, from `from` to `to` pixels apart; `release` lifts them.
    void Pinch(engine::Vec2 centre, float from, float to, bool release = true) {
        engine::PointerInput::PushDown(1, centre - engine::Vec2{from / 2, 0});
        engine::PointerInput::PushDown(2, centre + engine::Vec2{from / 2, 0});
        Frames(1);
        for (int i = 1; i <= 10; ++i) {
            // The distance between the fingers changes evenly while their centre stays put. From
            // 100 to 200, step 3 gives 130, so each finger is 65 pixels from the centre.
            float d = from + (to - from) * static_cast<float>(i) / 10;
            engine::PointerInput::PushMove(1, centre - engine::Vec2{d / 2, 0});
            engine::PointerInput::PushMove(2, centre + engine::Vec2{d / 2, 0});
            Frames(1);
        }
        if (release) {
            ReleasePinch(centre, to);
        }
    }
    // After a Pinch with release set to false, call this with the same centre and the pinch's last
    // distance; other values would move the fingers as they lift.
    void ReleasePinch(engine::Vec2 centre, float distance) {
        engine::PointerInput::PushUp(1, centre - engine::Vec2{distance / 2, 0});
        engine::PointerInput::PushUp(2, centre + engine::Vec2{distance / 2, 0});
        Frames(1);
    }

    engine::GameObject* canvas_ = nullptr;
    engine::GameObject* layer_ = nullptr;
    engine::FingerSelector* selector_ = nullptr;
    marivel::stickers::StickerStoryTimeDesignData sheet_;
    SoundRecorder sounds_;
};

} // namespace activities_test

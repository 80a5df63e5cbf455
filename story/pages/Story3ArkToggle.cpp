/*
 * Plays two timed stages of sprite fades and sounds. Start caches the four clips in the
 * background, and NextStage launches a routine that picks its stage from _stage and the two run
 * flags. Those flags, with _stage moving on only after the last fade, keep stages from overlapping
 * or repeating.
 */
#include "story/pages/Story3ArkToggle.h"

#include "accounts/UserDataManager.h"
#include "core/sound/SoundController.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/world/SpriteRenderer.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace marivel {

namespace {

// The sprites of a group: its root's and those of all its active descendants.
void CollectSprites(engine::GameObject* object, bool isRoot, std::vector<engine::SpriteRenderer*>& out) {
    // A group's root counts even when inactive. An inactive child ends the walk there, so its own
    // children are skipped even if they are set active themselves.
    if (!object || (!isRoot && !object->activeSelf())) {
        return;
    }
    for (auto* sprite : object->GetComponents<engine::SpriteRenderer>()) {
        out.push_back(sprite);
    }
    for (engine::GameObject* child : object->children()) {
        CollectSprites(child, false, out);
    }
}

void FadeGroup(engine::GameObject* group, engine::Color to) {
    std::vector<engine::SpriteRenderer*> sprites;
    CollectSprites(group, true, sprites);
    for (auto* sprite : sprites) {
        engine::TweenShortcuts::Tint(*sprite, to, Story3ArkToggle::FADE_TIME);
    }
}

// The tint moves all four components, so kShown has to restore every one that kGone brings to
// zero.
const engine::Color kGone{0, 0, 0, 0};
const engine::Color kShown{1, 1, 1, 1};

} // namespace

void Story3ArkToggle::Start() {
    StartRoutine(CacheSounds());
}

engine::Routine<> Story3ArkToggle::CacheSounds() {
    _assetManager = std::make_unique<AssetManager>();
    for (const char* name :
         {"anim_effect_story3_scene3_building_ark_1", "anim_effect_story3_scene3_building_ark_2",
          "anim_effect_story3_scene3_time_passing1", "anim_effect_story3_scene3_time_passing2"}) {
        // RunStage plays these same four names from the cache, so a name changed here must change
        // there too.
        co_await _assetManager->CacheAudioClip(name);
    }
}

void Story3ArkToggle::OnDestroy() {
    // The manager exists only once CacheSounds has begun, so it can still be null here.
    if (_assetManager) {
        _assetManager->Dispose();
    }
}

void Story3ArkToggle::NextStage() {
    StartRoutine(RunStage());
}

engine::Routine<> Story3ArkToggle::RunStage() {
    // The flag is set before the first wait, but _stage changes only after the second. A call 0.5
    // seconds in finds _stage 0 and _ranStage1 true, matches neither branch and does nothing; a
    // call after the two one-second waits finds _stage 1 and runs the next stage.
    if (_stage == 0 && !_ranStage1) {
        _ranStage1 = true;
        PlaySound("anim_effect_story3_scene3_building_ark_1");
        PlaySound("anim_effect_story3_scene3_time_passing1");
        FadeGroup(stage1PFade.Get(), kGone);
        co_await engine::WaitForSeconds(FADE_TIME);
        FadeGroup(stage2Permanent.Get(), kShown);
        FadeGroup(stage2PFade.Get(), kShown);
        co_await engine::WaitForSeconds(FADE_TIME);
        _stage = 1;
    } else if (_stage == 1 && !_ranStage2) {
        _ranStage2 = true;
        PlaySound("anim_effect_story3_scene3_building_ark_2");
        PlaySound("anim_effect_story3_scene3_time_passing2");
        FadeGroup(stage2PFade.Get(), kGone);
        co_await engine::WaitForSeconds(FADE_TIME);
        FadeGroup(stage3Permanent.Get(), kShown);
        co_await engine::WaitForSeconds(FADE_TIME);
        _stage = 2;
    }
}

void Story3ArkToggle::PlaySound(const std::string& soundFile) {
    if (!UserDataManager::IsBackgroundMusicEnabled()) {
        return;
    }
    // all_of is true for an empty range, so an empty name returns here just like a blank one. The
    // unsigned char parameter keeps isspace within its valid range for non-ASCII bytes.
    if (std::all_of(soundFile.begin(), soundFile.end(),
                    [](unsigned char c) { return std::isspace(c) != 0; })) {
        return;
    }
    SoundController::PlayOneShot(AssetManager::GetCachedAudioClip(soundFile));
}

} // namespace marivel

/*
 * Finds a story's title narration and plays it. Find wraps Of so that a missing string table
 * becomes an empty answer, and FindOnDevice builds on Find to let through only a narration with
 * nothing left to download. Play is separate and needs just the audio name from that result.
 */
#include "map/TitleNarration.h"

#include "core/LocalizationManager.h"
#include "core/assets/AssetManager.h"
#include "core/downloads/DlcDownloadManager.h"
#include "core/sound/SoundController.h"
#include "core/stories/StoryId.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/Log.h"

#include <cstdio>
#include <exception>

namespace marivel {

TitleNarration TitleNarration::Of(int storyNumber) {
    TitleNarration result;
    LocalizationManager::CacheStoryJson(storyNumber);
    char path[64];
    std::snprintf(path, sizeof path, DlcDownloadManager::NarrationPathFormat, storyNumber);
    auto file = SoundController::GetLocalizedStoryAudioFileName(storyNumber, path);
    if (!file) {
        // Both names stay empty here, which FindOnDevice later recognises by the empty key.
        return result;
    }
    result.audioName = *file;
    result.catalogKey = StoryId::WithGospelName(AssetManager::GetAssetLoadingName(*file),
                                                StoryId(StoryId::Gospel).NarrationKey());
    return result;
}

std::optional<TitleNarration> TitleNarration::Find(int storyNumber) {
    try {
        return Of(storyNumber);
    } catch (const std::exception& e) {
        engine::Log::Error("Story " + std::to_string(storyNumber) + " has no string table: " + e.what());
        return std::nullopt;
    }
}

// The name is a copy, but `assets` is a reference and must outlive the routine.
engine::Routine<> TitleNarration::Play(std::string audioName, AssetManager& assets) {
    co_await assets.CacheAudioClip(audioName);
    // The cache lookup shows whether the load worked. Music is stopped only after this test, so a
    // failed load leaves it playing.
    if (!AssetManager::GetCachedAudioClip(audioName)) {
        engine::Log::Error("The title narration " + audioName + " could not be loaded");
        co_return;
    }
    SoundController::PlayNarration(audioName);
    SoundController::StopMusicTrack();
}

engine::Routine<std::optional<TitleNarration>> TitleNarration::FindOnDevice(int storyNumber) {
    auto narration = Find(storyNumber);
    if (!narration) {
        co_return std::nullopt;
    }
    co_await engine::NextFrame{};
    if (narration->catalogKey.empty()) {
        co_return std::nullopt;
    }
    // The catalog's answer decides: nothing to download means the narration is here.
    auto size = engine::ContentCatalog::Instance().GetDownloadSize(narration->catalogKey);
    co_await size;
    // A failed query counts the same as bytes still to fetch: only a successful answer of exactly
    // 0 lets the narration through.
    if (!size->Succeeded() || size->Result() != 0) {
        co_return std::nullopt;
    }
    co_return narration;
}

} // namespace marivel

#pragma once

#include "engine/core/Routine.h"

#include <optional>
#include <string>

namespace marivel {

class AssetManager;

// The title narration of a story for the current language: the localised file name of
// "sounds/narration_story{n}_title.mp3" (empty without one) and its catalog key with
// "story41" replaced by "gospel_story". The story pop-ups play it when they open.
struct TitleNarration {
    std::string audioName;
    std::string catalogKey;

    // Caches the story's table first (blocking); throws when the story has none.
    static TitleNarration Of(int storyNumber);
    // `Of` for a pop-up: a story without a string table is logged and has no narration.
    static std::optional<TitleNarration> Find(int storyNumber);

    // Caches the clip with `assets`, then plays it as the narration and stops the music; a clip
    // that does not load is logged and nothing plays.
    static engine::Routine<> Play(std::string audioName, AssetManager& assets);
    // A pop-up's opening: one frame after the story's table is read, asks the catalog whether
    // anything is left to download for the narration. Answers the narration when nothing is
    // (the current language's is on the device), nothing otherwise or without one.
    static engine::Routine<std::optional<TitleNarration>> FindOnDevice(int storyNumber);
};

} // namespace marivel

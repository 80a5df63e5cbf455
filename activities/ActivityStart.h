#pragma once

#include "activities/ActivityWindow.h"
#include "activities/StartFailureNotice.h"
#include "core/WindowManager.h"
#include "core/assets/AssetManager.h"
#include "core/sound/SoundController.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace marivel {

// One activity's row of the start texts: its key, its log lines and its notice title.
struct ActivityStartTexts {
    std::string key;          // "scene_arrange"
    std::string designFile;   // "scene_arrange_story{0}.json" with {0} the story number
    std::string startLine;    // followed by the story number
    std::string designPrefix; // followed by the design file's name
    std::string imagePrefix;  // followed by the picture's name
    std::string audioPrefix;  // followed by the music's name
    std::string noticeTitle;  // under the failure notice's text

    std::string DesignFile(int storyId) const;
};

// What an activity controller adds to the common start, in the order of the start: the steps
// of its own Part hook in here, the common ones are the routine's.
template <class Design> class ActivityStartSteps {
public:
    virtual ~ActivityStartSteps() = default;
    // After the start line: what needs no content (console commands, confetti).
    virtual void CreateWithoutContent() {}
    // A design the activity cannot lay out gets the design notice as a missing one does.
    virtual bool IsUsable(const Design&) const { return true; }
    virtual void CreateTracker(int storyId, const Design& design) = 0;
    virtual std::vector<std::string> Pictures(const Design& design) const = 0;
    virtual std::vector<std::string> SoundEffects(const Design&) const { return {}; }
    virtual std::string Music(const Design& design) const = 0;
    // The activity's pieces and its top bar.
    virtual void BuildPieces(const Design& design) = 0;
    virtual void OnClickPlay() = 0;
    virtual void OnExitBeforeStart() = 0;
    // The failure notice's OK.
    virtual void Exit() = 0;
};

// The common start of an activity controller: start line, design file, tracker, pictures
// (an entry whose load failed counts as missing), sounds and music, pieces, start window.
// The design, or null after a failure notice; the routine ends once the start window or the
// notice is up.
template <class Design>
engine::Routine<std::shared_ptr<Design>> RunActivityStart(const ActivityStartTexts& texts, int storyId,
                                                          AssetManager& assets,
                                                          ActivityStartSteps<Design>& steps) {
    engine::Log::Info(texts.startLine + std::to_string(storyId));
    steps.CreateWithoutContent();

    std::string designFile = texts.DesignFile(storyId);
    auto getter = AssetManager::GetJsonAsType<Design>(designFile);
    co_await getter->WaitForCompletion();
    if (!getter->asset || !steps.IsUsable(*getter->asset)) {
        engine::Log::Error(texts.designPrefix + designFile);
        StartFailureNotice::Show(texts.noticeTitle, [&steps] { steps.Exit(); });
        co_return nullptr;
    }
    auto design = std::make_shared<Design>(std::move(*getter->asset));
    steps.CreateTracker(storyId, *design);

    std::vector<std::string> pictures = steps.Pictures(*design);
    co_await assets.CacheSprites(pictures);
    for (const std::string& name : pictures) {
        std::shared_ptr<engine::Sprite> sprite;
        if (!AssetManager::SpritesByName().TryGetValue(name, sprite) || !sprite) {
            engine::Log::Error(texts.imagePrefix + name);
            StartFailureNotice::Show(texts.noticeTitle, [&steps] { steps.Exit(); });
            co_return nullptr;
        }
    }

    for (const std::string& sound : steps.SoundEffects(*design)) {
        co_await assets.CacheAudioClip(sound);
    }
    std::string music = steps.Music(*design);
    co_await assets.CacheAudioClip(music);
    if (!music.empty() && AssetManager::GetCachedAudioClip(music)) {
        SoundController::PlayMusicTrack(music);
    } else {
        engine::Log::Error(texts.audioPrefix + music);
    }

    steps.BuildPieces(*design);

    auto* window = dynamic_cast<ActivityWindow*>(WindowManager::CreateActivityStartWindow(texts.key));
    if (window) {
        window->EventClickPlayButton.Subscribe([&steps] { steps.OnClickPlay(); });
        window->EventClickGoHomeButton.Subscribe([&steps] { steps.OnExitBeforeStart(); });
    } else {
        engine::Log::Error("The start window of \"" + texts.key + "\" could not be opened");
    }
    co_return design;
}

} // namespace marivel

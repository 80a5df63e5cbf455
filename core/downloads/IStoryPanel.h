#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace marivel {

// What a story pop-up offers the read-time download prompt, in this order: whether the reader
// declined the download (while true, Read reads the story without downloading), then the
// pop-up's title narration. Implemented by the map's pop-ups.
class IStoryPanel {
public:
    virtual ~IStoryPanel() = default;
    virtual void SetDontWantToDownloadNow(bool dontWantToDownloadNow) = 0;
    virtual void PlayTitleIntro() = 0;
};

// A pop-up as the prompt holds it: its calls reach the pop-up only while the pop-up's
// component exists, so a prompt that outlives its pop-up does nothing through it.
class StoryPanelSource {
public:
    StoryPanelSource() = default;
    StoryPanelSource(IStoryPanel& panel, engine::Component& component) : panel_(&panel), alive_(&component) {}

    IStoryPanel* Get() const { return alive_ ? panel_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

private:
    IStoryPanel* panel_ = nullptr;
    engine::Ref<engine::Component> alive_;
};

} // namespace marivel

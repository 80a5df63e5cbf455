#pragma once

#include "core/downloads/IStoryPanel.h"
#include "core/registry/Link.h"
#include "core/stories/StoryIcon.h"

#include <memory>

namespace engine {
class Button;
class Image;
} // namespace engine

namespace marivel {

// The read-time download prompt as the download manager drives it (the map draws it): the
// story it asks for, the pop-up that asked, its two views, its progress bar and cancel button.
class IReadDloadController {
public:
    virtual ~IReadDloadController() = default;
    virtual void SetForStory(int storyNumber) = 0;
    virtual void SetSource(StoryPanelSource source) = 0;
    virtual void Show() = 0;
    virtual void Close() = 0;
    // The progress view instead of the question view; clears the prompt's declined flag.
    virtual void ShowProgressView() = 0;
    virtual engine::Ref<engine::Image> ProgressBar() const = 0;
    virtual engine::Ref<engine::Button> CancelButton() const = 0;
    // The prompt's own component: the download's completion reaches the prompt only while it exists.
    virtual engine::Ref<engine::Component> Self() = 0;
};

// Makes a prompt over the map (ReadDloadController.Create): hidden, under the map's pop-up
// canvas. The not-built form records "ReadDloadController.Create()" and makes none.
struct IReadDownloadPrompts : LinkInterface {
    virtual IReadDloadController* Create() = 0;
    static std::shared_ptr<IReadDownloadPrompts> MakeNotBuilt();
};

} // namespace marivel

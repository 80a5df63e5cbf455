#pragma once

#include "core/downloads/ReadDownloadPrompt.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
} // namespace engine

namespace marivel {

// The read-time download prompt over the map: asks whether to download the story's narration
// now (with a progress bar) or not now, and talks back to the pop-up that asked only through
// IStoryPanel.
class ReadDloadController : public engine::Component, public IReadDloadController {
public:
    static constexpr const char* TemplateName = "ReadDownloadReqPanel";
    static constexpr float DimAlpha = 0.75f;
    static constexpr double DimTime = 1.0;
    static constexpr double ScaleTime = 0.7;

    engine::Ref<engine::Image> dimBackground;
    engine::Ref<engine::GameObject> actualPanel;
    engine::Ref<engine::GameObject> downloadPrompt;
    engine::Ref<engine::GameObject> downloadPromptText;
    engine::Ref<engine::GameObject> downloadProgressPanel;
    engine::Ref<engine::Image> progressBar;
    engine::Ref<engine::Button> cancelDownload;
    int forStory = 0;
    bool MyDontWantToDownloadNow = false;
    StoryPanelSource Source;

    // Builds the prompt under the map's pop-up canvas, inactive; null when it cannot.
    static ReadDloadController* Create();

    void Show() override;
    void Close() override;
    void Downlaod();
    void NotNow();

    void SetForStory(int storyNumber) override { forStory = storyNumber; }
    void SetSource(StoryPanelSource source) override { Source = source; }
    void ShowProgressView() override;
    engine::Ref<engine::Image> ProgressBar() const override { return progressBar; }
    engine::Ref<engine::Button> CancelButton() const override { return cancelDownload; }
    engine::Ref<engine::Component> Self() override { return engine::Ref<engine::Component>(this); }

    std::string TypeName() const override { return "ReadDloadController"; }

private:
    bool closing_ = false;
};

} // namespace marivel

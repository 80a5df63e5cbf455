#pragma once

#include "core/assets/AssetManager.h"
#include "core/downloads/IStoryPanel.h"
#include "core/stories/StoryIcon.h"
#include "engine/content/AssetHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
} // namespace engine

namespace marivel {

class JSONLocalizer;

// The map's story pop-up: title, description and reference, Read and the activity while the
// story is on the device, a download view while it is not, and the challenges button when the
// current challenge is complete. It talks back to the read-time prompt through IStoryPanel.
class StoryPanelDisplay : public engine::Component, public IStoryPanel {
public:
    static constexpr const char* DownloadNowText = "Download Now";

    std::optional<marivel::StoryIcon> StoryIcon;
    engine::Ref<engine::Image> DimmedBackground;
    engine::Ref<JSONLocalizer> titleLocalizer;
    engine::Ref<JSONLocalizer> descriptionLocalizer;
    engine::Ref<JSONLocalizer> scriptureLocalizer;
    std::unique_ptr<AssetManager> assetManager;
    engine::Ref<engine::Button> readButton;
    engine::Ref<engine::Button> activityButton;
    engine::Ref<engine::Button> challengesButton;
    engine::Ref<engine::GameObject> onDeviceContainer;
    engine::Ref<engine::GameObject> downloadContainer;
    engine::Ref<engine::Button> downloadNow;
    engine::Ref<engine::Button> cancelDownload;
    engine::Ref<engine::Image> progressBar;
    bool dontWantToDownloadNow = false;

    void HandleReadButtonPressed();
    void HandleActivityButtonPressed();
    void HandleChallengesButtonPressed();
    void HandleCloseButtonPressed();
    void SetActivity(ActivityType type);
    void PlayTitleIntro() override;
    void SetDontWantToDownloadNow(bool value) override { dontWantToDownloadNow = value; }
    void DoReadStory();
    void DimBackground();
    bool IsStoryRead() const;
    void Dispose();
    // Ends a running title intro (the pop-up is closing).
    void StopTitleIntro();

    int StoryNumber() const { return StoryIcon ? StoryIcon->storyNumber : 0; }
    // The title narration's catalog key computed at set-up.
    const std::string& TitleNarrationKey() const { return titleNarrationKey_; }

    std::string TypeName() const override { return "StoryPanelDisplay"; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Setup();
    void StartDownload();
    engine::Routine<> TitleIntro();

    std::string titleNarrationKey_;
    engine::AssetHandle activitySprite_;
};

} // namespace marivel

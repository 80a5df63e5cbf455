#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Transform;
} // namespace engine

namespace marivel {

class JSONLocalizer;
class StoryTileIcon;

// One tile of the downloads window: a story on the device opens its pop-up on the map, any
// other shows the download overlay and downloads the story in the current language.
class StoryDownloadButton : public engine::Component {
public:
    static constexpr const char* TemplateName = "StoryDownloadButton";

    engine::Ref<engine::Button> storyButton;
    engine::Ref<StoryTileIcon> _storyIcon;
    engine::Ref<engine::GameObject> downloadOverlay;
    engine::Ref<engine::Image> progressBground;
    engine::Ref<engine::Image> progressFill;
    engine::Ref<JSONLocalizer> _titleText;
    engine::Ref<JSONLocalizer> _descriptionText;

    int StoryNumber = 0;
    engine::Event<StoryDownloadButton&> EventClicked;

    // The tile under the parent, named "Story<N>"; null when the template is missing.
    static StoryDownloadButton* Create(int storyId, engine::Transform& parentTransform);
    void Initialize(int storyId);
    void OnButtonClicked_OpenPanel();
    void OnButtonClicked_Download();
    void Dispose() { EventClicked.Clear(); }

    bool IsDownloading() const { return downloading_; }

    std::string TypeName() const override { return "StoryDownloadButton"; }

protected:
    void OnDestroy() override { Dispose(); }

private:
    engine::Routine<> DownloadRoutine();
    void ShowProgress(bool shown);
    void SetDescriptionShown(bool shown);
    // Decides what a press does from whether the story is on the device.
    void WirePress(bool onDevice);

    bool downloading_ = false;
};

} // namespace marivel

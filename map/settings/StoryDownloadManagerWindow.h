#pragma once

#include "core/Singleton.h"
#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Sequence;
} // namespace engine

namespace marivel {

class StoryDownloadButton;

// The story downloads window over the map: one tile per story, 1 to 41. One instance at a time,
// kept across scene loads until it closes.
class StoryDownloadManagerWindow : public SingletonPersistent<StoryDownloadManagerWindow> {
public:
    static constexpr const char* TemplateName = "StoryDownloadManagerWindow";
    static constexpr double OpenTime = 0.5;
    static constexpr double DimTime = 0.1;
    static constexpr float DimAlpha = 0.5f;

    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::GameObject> _buttonContainer;
    engine::Ref<engine::GameObject> _mainPanel;
    engine::Ref<engine::Image> _dimBackground;
    std::vector<engine::Ref<StoryDownloadButton>> _downloadStoryDataset;

    // The window at the scene root, initialised; null when the template is missing.
    static StoryDownloadManagerWindow* Create();
    void Initialize();
    void Open();
    // The close button: the map's download marks are refreshed, then the window closes.
    void Close();
    // A tile's close: `onComplete` runs once the panel has folded, before the window goes.
    void Close(std::function<void()> onComplete);
    void Dispose();

    bool IsClosing() const { return closing_; }

    std::string TypeName() const override { return "StoryDownloadManagerWindow"; }

protected:
    void Awake() override;

private:
    void CloseInternal(std::function<void()> onComplete);
    void KillSequence();

    std::shared_ptr<engine::Sequence> sequence_;
    bool closing_ = false;
};

} // namespace marivel

#pragma once

#include "core/assets/AssetManager.h"
#include "core/downloads/IStoryPanel.h"
#include "core/stories/StoryIcon.h"
#include "engine/content/AssetHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenShortcuts.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
} // namespace engine

namespace marivel {

class ChallengeGUIList;
class JSONLocalizer;

// The story pop-up of the challenges panel, opened by a story button once its challenge is
// the current one: the story's icon and texts, and either the download view or Read and the
// activity, with the title narration when the current language's needs no download. It is
// part of the panel, scaled to nothing while closed.
class ChallengeGUIStoryPanel : public engine::Component, public IStoryPanel {
public:
    static constexpr double TWEEN_TIME = 0.3;
    static constexpr float DimAlpha = 0.75f;
    static constexpr float OpenScale = 0.8f;

    engine::Ref<engine::Image> dimmedBackground;
    engine::Ref<engine::GameObject> panelRoot;
    engine::Ref<engine::Image> storyIconHolder;
    engine::Ref<JSONLocalizer> titleLocalizer;
    engine::Ref<JSONLocalizer> descriptionLocalizer;
    engine::Ref<JSONLocalizer> scriptureLocalizer;
    std::optional<StoryIcon> currentStoryIcon;
    engine::Ref<engine::GameObject> storyDownloadedPanel;
    engine::Ref<engine::GameObject> downloadRequiredPanel;
    engine::Ref<engine::GameObject> progBarBGround;
    engine::Ref<engine::Image> progressBar;
    engine::Ref<engine::Button> downloadButton;
    engine::Ref<engine::Button> cancelDownloadButton;
    bool currentLanguageSupported = false;
    bool dontWantToDownloadNow = false;
    std::unique_ptr<AssetManager> assetManager;
    engine::Ref<ChallengeGUIList> openedFromGuiList;

    void OpenPanel(const StoryIcon& storyIcon, ChallengeGUIList& challengeGUIList);
    // With the argument set, closing also gives up the current challenge.
    void HandleCloseButtonPressed(bool cancelCurrentChallange);
    void HandleReadButtonPressed();
    void HandleActivityButtonPressed();
    void Download();
    // The end of a successful download: the pop-up opens again on its story, now on the device.
    void ProcessStoryPanelAfterDownload();
    void Dispose();
    bool IsOpen() const { return currentStoryIcon.has_value(); }

    void SetDontWantToDownloadNow(bool value) override { dontWantToDownloadNow = value; }
    void PlayTitleIntro() override;

    std::string TypeName() const override { return "ChallengeGUIStoryPanel"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine<> TitleRoutine();
    void DownloadEnded(int storyNumber, bool downloaded);
    void ShowDownloadView();
    void TweenTo(float dimAlpha, float scale);

    engine::AssetHandle iconSprite_;
    engine::TweenShortcuts::FloatTween dimTween_;
    engine::TweenShortcuts::Vec3Tween scaleTween_;
};

} // namespace marivel

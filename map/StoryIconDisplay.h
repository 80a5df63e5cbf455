#pragma once

#include "core/stories/IStoryIconView.h"
#include "core/stories/StoryIcon.h"
#include "engine/content/AssetHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
} // namespace engine

namespace marivel {

// One story's icon on the map: the story's art and its shadow, the activity badge, the overlay
// shown while no language of the story is on the device, and the stars earned. The template
// names the asset by `storyIconKey` ("Story 3"); it is read when the icon is created.
class StoryIconDisplay : public engine::Component, public IStoryIconView {
public:
    std::string storyIconKey;
    std::optional<StoryIcon> storyIcon;
    bool assetTried = false;
    engine::Ref<engine::Image> iconImageHolder;
    engine::Ref<engine::Image> shadowImageHolder;
    engine::Ref<engine::Image> activityImage;
    // The four badges' catalog sprites.
    std::string sceneArrangeIcon = "badge_scene_arrange";
    std::string memoryMatchIcon = "badge_memory_match";
    std::string coloringPageIcon = "badge_coloring_page";
    std::string stickerSheetIcon = "badge_sticker_sheet";
    std::vector<engine::Ref<engine::Image>> starIcons;
    engine::Ref<engine::Image> overlayImageHolder;
    float storyPanelIconScale = 3.0f;
    engine::Ref<engine::Image> starburstImage;
    engine::Ref<engine::GameObject> _editorText;

    // The asset, read at first use once the content catalog is ready.
    const std::optional<StoryIcon>& GetStoryIcon();
    float StoryPanelIconScale() const { return storyPanelIconScale; }

    void SetStoryIcon(const StoryIcon& icon) override;
    void UpdateDisplay();
    void RefreshAudioPresentStatus();
    void CheckIfStoryNeedsDownload();
    void UpdateStars();
    void ActivateOverlayImage();
    void DeactivateOverlayImage();
    void ActivateStarburstImage() {}
    void DeactivateStarburstImage() {}
    // Presses the icon's button, as a tap would (deep links).
    void Click();

    // The badge sprite of an activity type; empty for a value outside the four.
    std::string BadgeSpriteFor(ActivityType type) const;

    std::string TypeName() const override { return "StoryIconDisplay"; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void LoadAsset();
    void ReleaseSprites();

    engine::Event<>::Id starsSubscription_ = 0;
    engine::Event<>::Id startupSubscription_ = 0;
    std::vector<engine::AssetHandle> sprites_;
};

} // namespace marivel

#pragma once

#include "core/Singleton.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class ScrollRect;
class Tween;
} // namespace engine

namespace marivel {

class StoryIconDisplay;
class StoryPanelDisplay;

// The map's single pop-up controller: opens a story's pop-up out of its icon (the icon flies
// into the pop-up while the pop-up grows out of the icon), closes it back, and owns the pop-up
// canvas under which every pop-up over the map is made.
class StoryPanelManager : public Singleton<StoryPanelManager> {
public:
    static constexpr double TWEEN_TIME = 0.7;
    static constexpr float DimAlpha = 0.75f;
    static constexpr double DimTime = 0.25;

    engine::Ref<engine::GameObject> PopUpCanvas;
    // The pop-up template's name in the template registry.
    std::string storyPanelTemplate = "StoryPanel";
    engine::Ref<engine::ScrollRect> mapScrollRect;
    engine::Ref<engine::GameObject> storyNavIcons;

    void OpenPanel(StoryIconDisplay& storyIcon, bool InstaOpenMuted);
    // The pop-up of the app manager's current story.
    void OpenPanel(bool instantOpen);
    void ClosePanel();
    void RefreshStoryNavIcons();

    bool IsPanelOpen() const { return _isPanelopen; }
    StoryPanelDisplay* Panel() const;

    std::string TypeName() const override { return "StoryPanelManager"; }

private:
    void KillTweens();

    bool _isPanelopen = false;
    engine::Ref<engine::GameObject> _activeIcon;
    engine::Vec3 _iconArtHomePosition{};
    engine::Vec3 _iconArtHomeScale{1, 1, 1};
    engine::Ref<engine::GameObject> _panel;
    engine::Ref<engine::GameObject> _panelArt;
    // The running fly, grow and fade tweens; a close kills the opening's.
    std::vector<std::shared_ptr<engine::Tween>> tweens_;
};

} // namespace marivel

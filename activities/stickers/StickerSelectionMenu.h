#pragma once

#include "activities/stickers/StickerDataManager.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <map>
#include <memory>
#include <vector>

namespace engine {
class Button;
class GraphicRaycaster;
class Image;
class RectTransform;
class ScrollRect;
class Sequence;
class Sprite;
class Transform;
} // namespace engine

namespace marivel::stickers {

class StickerMenuItem;

// The sticker drawer at the bottom of the scene: one item per sticker of the sheet, sliding open
// and closed. A tap on an item or a hold on it is reported; the drawer changes nothing itself.
// Made from "StickerStoryTimeSelectionMenu" (mirrored for right-to-left).
class StickerSelectionMenu : public engine::Component {
public:
    static constexpr double ShowDuration = 0.25;
    static constexpr double HideDuration = 0.75;
    // Vertical pivots of the background panel and the scroll view, open and closed.
    static constexpr float BackgroundPivotShown = 0, BackgroundPivotHidden = 0.8f;
    static constexpr float ScrollPivotShown = 0, ScrollPivotHidden = 1;

    // Set in the template.
    engine::Vec2 _scrollRectStartValue{0, 0};
    engine::Ref<engine::GraphicRaycaster> graphicRaycaster;
    engine::Ref<engine::RectTransform> contentBackground;
    engine::Ref<engine::RectTransform> _scrollViewRectTransform;
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::RectTransform> _container;
    engine::Ref<engine::Button> _toggleButton;
    engine::Ref<engine::Image> _toggleButtonImage;
    // Names of the toggle's pictures (closed: up, open: down).
    std::string _upBtnSprite;
    std::string _downBtnSprite;

    std::vector<engine::Ref<StickerMenuItem>> stickerMenuItems;
    std::shared_ptr<engine::Sequence> currentAnimation;

    engine::Event<const StickerDataManager::DesignPtr&> EventClickStickerData;
    engine::Event<const StickerDataManager::DesignPtr&> EventHoldStickerData;

    static StickerSelectionMenu* Create(const std::vector<StickerDataManager::DesignPtr>& stickers,
                                        engine::Transform* parentTransform);
    void Initialize(const std::vector<StickerDataManager::DesignPtr>& stickerDataset);
    void AddStickerMenuItem(const StickerDataManager::DesignPtr& stickerDesignData);

    void OnToggleClicked();
    void ShowHideMenu();
    void ShowMenu();
    void HideMenu();
    void OnTouchActive();
    void OnClickedStickerMenuItem(const StickerDataManager::DesignPtr& stickerDesignData);
    void OnHeldStickerMenuItem(const StickerDataManager::DesignPtr& stickerDesignData);
    void OnHeldTouchComplete();
    // A design without an item raises std::out_of_range.
    void RefreshMenuItemState(const StickerDataManager::DesignPtr& stickerDesignData, bool isAvailable);

    bool isShowing() const { return _isShowing; }
    void setShowing(bool showing) { _isShowing = showing; }
    bool isScrolling() const;

    void Dispose();

    std::string TypeName() const override { return "StickerStoryTime.StickerSelectionMenu"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Slide(float backgroundPivot, float scrollPivot, double duration);
    void SetScrolling(bool on);
    void StopWatchingFingerUp();

    bool _isShowing = true;
    int _fingerUpSubscription = 0;
    std::map<const StickerDesignData*, engine::Ref<StickerMenuItem>> _stickerMenuItemsByStickerDesignData;
    std::map<const StickerMenuItem*, std::pair<int, int>> _itemSubscriptions;
};

} // namespace marivel::stickers

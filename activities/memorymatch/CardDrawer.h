#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Sequence;
class SwipeDetector;
class Transform;
} // namespace engine

namespace marivel::memorymatch {

class DrawerSlot;

// The memory match's side drawer: a panel that slides open and shut by its pivot, holding one
// slot per dealt card that the matched pairs fill two at a time. Made from
// "StoryMemoryMatchCardDrawer".
class CardDrawer : public engine::Component {
public:
    static constexpr double ShowDuration = 0.25;
    static constexpr double HideDuration = 0.75;

    // Settings.
    engine::Vec2 _scrollRectStartValue{0, 0};
    float pivotXWhenShowing = 1;
    float pivotXWhenHidden = 0.15f;
    // Which swipe opens the drawer: towards the screen's middle from the drawer's side (right
    // for a drawer on the left, left for one on the right); the other swipe shuts it.
    bool openWithSwipeRight = true;

    // Set in the template.
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::SwipeDetector> _fingerSwipeLeft;
    engine::Ref<engine::SwipeDetector> _fingerSwipeRight;
    engine::Ref<engine::GameObject> _drawerSlotContainer;
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::Button> _drawerButton;
    engine::Ref<engine::Image> _drawerBackground;

    static CardDrawer* Create(engine::Transform* parentTransform);

    void OnToggleClicked();
    void ResetScrollPosition();
    void ShowDrawerWithoutReturn();
    // Opens the drawer (also when it is open already); the slide, to wait on.
    std::shared_ptr<engine::Sequence> ShowDrawer();
    void HideDrawer();
    void SetUpCards(const std::string& slotSpritePath, int count);
    void EnableUserInput();
    void DisableUserInput();
    void SetDrawerBackgroundImage(const std::string& imagePath);
    std::pair<DrawerSlot*, DrawerSlot*> GetNextOpenPairOfSlots();
    void Dispose();

    bool isShowing() const { return _isShowing; }
    const std::vector<engine::Ref<DrawerSlot>>& slots() const { return _allDrawerSlots; }
    const std::shared_ptr<engine::Sequence>& currentAnimation() const { return _currentAnimation; }

    std::string TypeName() const override { return "StoryMemoryMatch.CardDrawer"; }

protected:
    void Awake() override;

private:
    std::shared_ptr<engine::Sequence> SlideTo(float pivotX, double duration);
    void SetUserInput(bool on);

    std::vector<engine::Ref<DrawerSlot>> _allDrawerSlots;
    int _openSlotStart = 0;
    bool _isShowing = false;
    std::shared_ptr<engine::Sequence> _currentAnimation;
};

} // namespace marivel::memorymatch

#pragma once

#include "activities/ActivityStart.h"
#include "activities/mixup/StoryMixupDesignData.h"
#include "core/assets/AssetManager.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Camera;
class FingerSelector;
class GameObject;
class GraphicRaycaster;
struct TouchFinger;
} // namespace engine

namespace marivel {
class ConfettiController;
class TopMenu;
namespace analytics {
class ActivityImpressionTracker;
}
} // namespace marivel

namespace marivel::mixup {

class Card;
class CardDrawer;
class CardSlot;
class StoryMixupConsoleCommands;

// The picture mix-up (activity "scene_arrange", scene "StoryMixup"): the story's photos lie
// tilted on a table, the child drags each into a numbered slot of the drawer and a long press
// pulls one out again. A full drawer is checked: wrong photos fly back to the table, a right
// order starts the win show and the end window.
class StoryMixupController : public engine::Component, public ActivityStartSteps<StoryMixupDesignData> {
public:
    static constexpr const char* ControllerName = "StoryMixupController";
    static constexpr double TutorialDelay = 0.5;
    static constexpr double TutorialDuration = 6.0;
    static constexpr double WinCardsPreparationDelay = 1.0;
    static constexpr double WinCardInterval = 0.25;

    // The table places of the photos, by list position: x, y and the tilt in degrees.
    static constexpr std::array<std::array<float, 3>, StoryMixupDesignData::MaxPhotos> PlacementTable{{
        {-975, 372, 30},
        {-135, 486, -25},
        {511, 467, 18},
        {-1051, -171, -15},
        {-176, -208, 8},
        {555, -120, 19},
        {-683, -239, -22},
        {-275, -18, 25},
        {-68, 120, 12},
        {-478, 425, 15},
    }};

    static const ActivityStartTexts& Texts();

    StoryMixupController();
    ~StoryMixupController() override;

    // Set in the scene.
    engine::Ref<engine::Camera> _camera; // optional: without one, world units are screen pixels
    engine::Ref<engine::FingerSelector> _selectByFinger;
    engine::Ref<engine::GameObject> _drawerContainer;
    engine::Ref<engine::GameObject> _menuContainer;
    engine::Ref<engine::GameObject> _cardRestingContainer;
    engine::Ref<engine::GameObject> _cardHeldContainer;
    std::vector<engine::Ref<engine::GraphicRaycaster>> _graphicRaycasters;

    engine::Event<StoryMixupController&> EventOnExit;

    // The activity controller's contract.
    engine::Routine<> Initialize(int storyId);
    void OnClickPlay() override;
    void OnExitBeforeStart() override;
    void OnExitButtonClicked();
    void Exit() override;
    void Dispose();

    void OnTouchEnd(const engine::TouchFinger& finger);
    void ShowCards();
    void Restart();
    void Win();
    engine::Routine<> PlayCompletionAnimation();
    void ToggleCheatMode();
    void OnPlayAgainButtonClicked();

    // For tests and scripts.
    const std::vector<engine::Ref<Card>>& cards() const { return _cards; }
    CardDrawer* cardDrawer() const { return _cardDrawer.Get(); }
    TopMenu* topMenu() const { return _topMenu.Get(); }
    ConfettiController* confetti() const { return _confettiController.Get(); }
    Card* currentCard() const { return _currentCard.Get(); }
    bool isInputOn() const { return _inputOn; }
    const StoryMixupDesignData* designData() const { return _activityDesignData.get(); }

    std::string TypeName() const override { return ControllerName; }

    // The start's hooks.
    void CreateWithoutContent() override;
    bool IsUsable(const StoryMixupDesignData& design) const override;
    void CreateTracker(int storyId, const StoryMixupDesignData& design) override;
    std::vector<std::string> Pictures(const StoryMixupDesignData& design) const override;
    std::vector<std::string> SoundEffects(const StoryMixupDesignData& design) const override;
    std::string Music(const StoryMixupDesignData& design) const override;
    void BuildPieces(const StoryMixupDesignData& design) override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine<> PlayRoutine();
    engine::Routine<> Tutorial();
    engine::Routine<> PrepareWinCards();
    engine::Routine<> WrongOrderRoutine();
    engine::Routine<> ShowCardsRoutine();
    void OnCardTouchStarted(Card& card);
    void OnCardSlotTouchedLong(CardSlot& slot);
    void PickUp(Card& card);
    void CheckDrawer();
    void SetInput(bool on);
    void ScheduleConfettiRemoval();
    void EnsureConfetti();
    engine::Vec3 WorldPositionOf(engine::Vec2 screenPoint) const;

    std::unique_ptr<StoryMixupConsoleCommands> _consoleCommandManager;
    std::unique_ptr<AssetManager> _assetManager;
    std::shared_ptr<StoryMixupDesignData> _activityDesignData;
    std::unique_ptr<analytics::ActivityImpressionTracker> _tracker;
    engine::Ref<ConfettiController> _confettiController;
    engine::Ref<CardDrawer> _cardDrawer;
    engine::Ref<TopMenu> _topMenu;
    std::vector<engine::Ref<Card>> _cards;
    engine::Ref<Card> _currentCard;
    bool _isListeningToTouchPosition = false;
    bool _isCheatModeEnabled = false;
    bool _inputOn = true;
    int _topMenuExitSubscription = 0;
    int _fingerUpSubscription = 0;
    bool _listeningToFingers = false;
};

} // namespace marivel::mixup

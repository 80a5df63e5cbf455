#pragma once

#include "activities/ActivityStart.h"
#include "activities/memorymatch/StoryMemoryMatchDesignData.h"
#include "core/assets/AssetManager.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
class GameObject;
class GridLayoutGroup;
class RectTransform;
} // namespace engine

namespace marivel {
class BackgroundImagePair;
class TopMenu;
namespace analytics {
class ActivityImpressionTracker;
}
} // namespace marivel

namespace marivel::memorymatch {

class Card;
class CardDrawer;
class EndingSequenceController;
class StoryMemoryMatchConsoleCommands;

// The memory match (activity "memory_match", scene "StoryMemoryMatch"): three levels of face-down
// cards; two turned cards that match fly into the side drawer, two that don't turn back. The
// first two levels end with a level-complete window, the third with the ending and the end
// window.
//
// Every turn, match test and flight belongs to the deal that started it: a new deal destroys
// the old cards and copies, and the old deal's routines see the deal number change after each
// wait and stop, so they never touch the new deal's cards, lists or input.
class StoryMemoryMatchController : public engine::Component,
                                   public ActivityStartSteps<StoryMemoryMatchDesignData> {
public:
    static constexpr const char* ControllerName = "StoryMemoryMatchController";
    static constexpr double MismatchDelay = 0.5;
    static constexpr double DimFadeDuration = 0.5;
    static constexpr int CardsPerLineLow = 4;
    static constexpr int CardsPerLineHigh = 5;

    static const ActivityStartTexts& Texts();

    StoryMemoryMatchController();
    ~StoryMemoryMatchController() override;

    // Set in the scene.
    engine::Ref<engine::GameObject> _cardContainer;
    engine::Ref<engine::GridLayoutGroup> _cardGridLayoutGroup;
    engine::Ref<engine::GameObject> _cardDrawerContainer;
    engine::Ref<engine::CanvasGroup> _canvasGroupBehindFlyingCards;
    engine::Ref<engine::RectTransform> _cardFlyingCanvasRectTransform;
    engine::Ref<engine::GameObject> _menuContainer;
    engine::Ref<BackgroundImagePair> _backgroundImagePair;

    engine::Event<StoryMemoryMatchController&> EventOnExit;

    engine::Routine<> Initialize(int storyId);
    void ToggleCheatMode();
    void OnClickPlay() override;
    void StartLevel(int level);
    std::vector<CardDesignData> GetCardDesignDatasetForLevel(int level) const;
    bool CanFlipCard() const { return _flippedCards.size() < 2; }
    void WinCurrentLevel();
    engine::Routine<> OnWinLevel1();
    engine::Routine<> OnWinLevel2();
    engine::Routine<> OnWinLevel3();
    void StartCurrentLevel() { StartLevel(_level); }
    void OnCardClicked(Card& card);
    void TestForWin();
    void EnableActivityInput();
    void DisableActivityInput();
    void UnflipFlippedCards(std::function<void()> callback);
    EndingSequenceController* CreateEndingSequenceController();
    // The ending over the design on the flying layer, played with nothing after it.
    void PlayEndingSequence();
    void OnExitBeforeStart() override;
    void OnExitButtonClicked();
    void Exit() override;
    void Dispose();

    // For tests and scripts.
    const std::vector<engine::Ref<Card>>& cards() const { return _cards; }
    std::size_t flippedCount() const { return _flippedCards.size(); }
    int matchesMade() const { return _matchesMade; }
    int level() const { return _level; }
    bool isGameInputEnabled() const { return _isGameInputEnabled; }
    bool isCheatModeEnabled() const { return _isCheatModeEnabled; }
    CardDrawer* cardDrawer() const { return _cardDrawer.Get(); }
    TopMenu* topMenu() const { return _topMenu.Get(); }
    const StoryMemoryMatchDesignData* designData() const { return _activityDesignData.get(); }
    const analytics::ActivityImpressionTracker* tracker() const { return _tracker.get(); }

    std::string TypeName() const override { return ControllerName; }

    // The common start's hooks.
    void CreateWithoutContent() override;
    void CreateTracker(int storyId, const StoryMemoryMatchDesignData& design) override;
    std::vector<std::string> Pictures(const StoryMemoryMatchDesignData& design) const override;
    std::string Music(const StoryMemoryMatchDesignData& design) const override;
    void BuildPieces(const StoryMemoryMatchDesignData& design) override;

protected:
    void Awake() override;

private:
    engine::Routine<> TryFlipCardInternal(engine::Ref<Card> card, int deal);
    engine::Routine<> TestForMatch(int deal);
    engine::Routine<> AnimateCardMatch(int deal);
    void OpenLevelCompleteWindow(const char* titleEntry);
    void FadeDimLayer(float alpha);

    std::map<int, std::function<engine::Routine<>()>> _actionsOnLevelWin;
    std::unique_ptr<StoryMemoryMatchConsoleCommands> _consoleCommandManager;
    std::unique_ptr<AssetManager> _assetManager;
    std::shared_ptr<StoryMemoryMatchDesignData> _activityDesignData;
    std::unique_ptr<analytics::ActivityImpressionTracker> _tracker;
    engine::Ref<TopMenu> _topMenu;
    engine::Ref<CardDrawer> _cardDrawer;
    std::vector<engine::Ref<Card>> _cards;
    std::vector<engine::Ref<Card>> _flippedCards;
    int _level = 0;
    int _matchesMade = 0;
    int _deal = 0;
    bool _isCheatModeEnabled = false;
    bool _isGameInputEnabled = false;
};

} // namespace marivel::memorymatch

#pragma once

#include "core/assets/AssetManager.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/templates/EventList.h"
#include "engine/templates/ResourceRefs.h"
#include "story/animation/GenericAnimatorDesignData.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace marivel {

// Base of the story-page animators: obtains the design record and caches its
// sounds while the page waits for it, decides whether a tap is allowed
// (narration panel, modal window, busy, busy links), walks the tap sequence
// in one of five styles, drives linked animators, plays sounds at keyframes
// and, when an entry ends, raises its end event and plays its successor.
// Subclasses say how an entry's clip plays and report its end through
// OnAnimationEnd.
class StoryAnimatorController : public engine::Component {
public:
    using AnimationDesignData = story::AnimationDesignData;

    enum class SequenceStyle {
        NoSequence = 0,
        Loop = 1,
        LoopOnceThenHold = 2,
        LoopOnlyOnce = 3,
        LoopOnceThenRepeatLastX = 4
    };

    // One link to another animator and how it follows this one's taps.
    struct LinkedAnimationBehaviour {
        enum class BehaviourOptions { Default = 0, Specific = 1 };

        std::string name;
        engine::Ref<StoryAnimatorController> linkedController;
        BehaviourOptions linkedBehaviour = BehaviourOptions::Default;
        int specificAnimationIndex = 0;

        LinkedAnimationBehaviour() = default;
        explicit LinkedAnimationBehaviour(StoryAnimatorController* controller);
        // Keeps the behaviour an earlier array gave the same controller.
        LinkedAnimationBehaviour(StoryAnimatorController* controller,
                                 const std::vector<LinkedAnimationBehaviour>& previous);
    };

    static constexpr float AnimationFPS = 32;
    static constexpr float SecondsPerFrame = 0.03125f;

    bool doDebugs = false;
    engine::AssetRef _ctrJsonFile;
    bool _customInteractionName = false; // editor only
    SequenceStyle howToSequence = SequenceStyle::Loop;
    int numAnimationsToLoop = 1;
    std::string inspectorInteractionAnimationName; // editor only
    std::string _interactionAnimationName = "tap";
    int _animationSequenceIndex = 0;
    bool specificTap1 = false;
    std::string specificTapAnimation1;
    bool specificTap2 = false;
    std::string specificTapAnimation2;
    bool specificTap3 = false;
    std::string specificTapAnimation3;
    bool useTapAnimationEvent = false;
    engine::EventList tapAnimationEvent;
    engine::Ref<engine::SkeletonAnimation> _skeletonAnimation;
    std::unique_ptr<AssetManager> _assetManager;
    story::SkeletonAnimatorDesignData _skeletonAnimatorDesignData;
    const AnimationDesignData* _trackingAnimationData = nullptr;
    bool _midTransition = false;
    engine::Vec2 _respawnFrom{};
    std::string respawnAfter;
    bool processLinkedControllersOnSpecificTaps = true;
    bool forceLinkedAnimations = false;
    std::vector<engine::Ref<StoryAnimatorController>> linkedSkeletonAnimations;
    std::vector<LinkedAnimationBehaviour> customLinkedBehaviours;
    bool useCustomLinkBehaviours = false;

    // Taps, offered to template bindings and page scripts.
    virtual void TapAnimation();
    virtual void TapSpecificAnimation1();
    virtual void TapSpecificAnimation2();
    virtual void TapSpecificAnimation3();
    virtual void TapSpecificAnimation(const std::string& name);
    virtual void TapSpecificAnimation(int index);

    bool IsMidTransition() const;
    bool IsLoopOnlyOncePostLoop() const;
    bool IsLinkedMidTransition() const;

    virtual void ProcessLinkedControllers();
    virtual void PlayAnimationFromLink();
    virtual void PlaySpecificAnimationFromLink(int index);
    virtual std::string NextAnimationInSequence();
    virtual bool PlayAnimation(int index);
    virtual void PlayAnimation(const std::string& name);
    virtual void PlayAnimation(const AnimationDesignData* entry);

    void OnAnimationEnd();
    void OnAnimationEnd(const AnimationDesignData* newTrackingData);
    void OnSkeletonAnimationEnd(engine::TrackEntry& entry);

    void SetProcessLinkedControllersOnSpecificTaps(bool on) { processLinkedControllersOnSpecificTaps = on; }
    void SetUseTapAnimationEvent(bool on) { useTapAnimationEvent = on; }
    void SynchronizeLinkBehaviourLists();
    void UpdateBehaviourListFromControllerList();
    void UpdateControllerListFromBehaviourList();

    // Whether the animator has reported ready (or never had to).
    bool IsInitialized() const { return _reportedReady; }

protected:
    void Start() override;
    void OnDestroy() override;

    // The start hook: begins the initialisation.
    virtual void OnFirstRun();
    engine::Routine<> Initialize();
    virtual engine::Routine<> GetSkeletonAnimatorDesignDataFromJSON();

    bool NotAllowedToTap() const;
    void PlayMultipleSounds(const std::vector<story::SoundEffectDesignData>& sounds);
    engine::Routine<> PlaySingleSound(story::SoundEffectDesignData sound);
    // Adds OnSkeletonAnimationEnd to a track entry's completion event, or removes it.
    void AddEndHandler(const std::shared_ptr<engine::TrackEntry>& entry);
    void RemoveEndHandler(engine::TrackEntry& entry);
    // Tells the story manager, when there is one, that this animator is ready (once).
    void ReportReady();
    // The name used in log lines: the animator's object name.
    const std::string& ObjectName() const;

private:
    engine::Routine<> DefaultDelayedPlay(const AnimationDesignData* entry, float delay);
    void DefaultPlay(const AnimationDesignData* entry);
    // Refusal checks 1 to 3 of every tap; logs the refusal.
    bool RefusedByChecks();

    struct EndHandler {
        std::weak_ptr<engine::TrackEntry> entry;
        int id = 0;
    };
    std::vector<EndHandler> _endHandlers;
    bool _reportedReady = false;
    bool _reportedInitializing = false;
};

} // namespace marivel

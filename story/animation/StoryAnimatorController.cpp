/*
 * Runs the entries of a design record as a chain and decides which taps may start one. Initialize
 * loads the record, caches its sounds and plays the start entry. Taps, linked animators and
 * successors all reach the virtual PlayAnimation for an entry, which a derived class can replace
 * with real clip playback. However it is played, an entry finishes in OnAnimationEnd, which needs
 * _trackingAnimationData set beforehand and starts the next entry by name. _midTransition is the
 * lock between the two: set when a tap or link starts a play, cleared when an entry ends.
 */
#include "story/animation/StoryAnimatorController.h"

#include "core/WindowManager.h"
#include "core/utility/RandomBetween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/TouchInput.h"
#include "engine/skeleton/TrackEntry.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "story/SoundStoryController.h"
#include "story/StoryManager.h"
#include "story/panel/TextPanelSelector.h"

#include <algorithm>
#include <cctype>

namespace marivel {

namespace {

// True for an empty string as well, so callers need no separate test for it.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The link label: the linked animator's object name without the skeletal template's suffix.
std::string LinkLabel(const StoryAnimatorController* controller) {
    if (!controller || !controller->gameObject()) {
        return {};
    }
    std::string name = controller->gameObject()->name();
    const std::string suffix = " (SkeletonAnimation)";
    // "Fox (SkeletonAnimation)" becomes "Fox". The size test is strict, so a name that is nothing
    // but the suffix is kept and the label does not end up empty.
    if (name.size() > suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
        name.erase(name.size() - suffix.size());
    }
    return name;
}

} // namespace

StoryAnimatorController::LinkedAnimationBehaviour::LinkedAnimationBehaviour(
    StoryAnimatorController* controller)
    : name(LinkLabel(controller)), linkedController(controller) {}

// Builds a link afresh but keeps the settings made for the same controller in the earlier list.
// Links are matched by controller, not by label or position, so reordering or renaming loses
// nothing. If a controller occurs twice, the first occurrence supplies the settings for both.
StoryAnimatorController::LinkedAnimationBehaviour::LinkedAnimationBehaviour(
    StoryAnimatorController* controller, const std::vector<LinkedAnimationBehaviour>& previous)
    : LinkedAnimationBehaviour(controller) {
    for (const LinkedAnimationBehaviour& earlier : previous) {
        if (earlier.linkedController && earlier.linkedController.Get() == controller) {
            linkedBehaviour = earlier.linkedBehaviour;
            specificAnimationIndex = earlier.specificAnimationIndex;
            return;
        }
    }
    linkedBehaviour = BehaviourOptions::Default;
}

const std::string& StoryAnimatorController::ObjectName() const {
    return gameObject()->name();
}

void StoryAnimatorController::Start() {
    OnFirstRun();
}

void StoryAnimatorController::OnFirstRun() {
    StartRoutine(Initialize());
}

void StoryAnimatorController::ReportReady() {
    // Both the last step of Initialize and its guard come through here; the flag lets the manager
    // hear of this animator once.
    if (_reportedReady) {
        return;
    }
    _reportedReady = true;
    if (StoryManager* manager = StoryManager::Instance()) {
        manager->StoryAnimatorControllerInitialized(this);
    }
}

engine::Routine<> StoryAnimatorController::Initialize() {
    // Reports the animator ready when the initialisation ends in any way: at
    // its last step, by an error, or when the routine is stopped because the
    // object was disabled or destroyed. A page therefore never waits for ever.
    struct Guard {
        engine::Ref<StoryAnimatorController> self;
        ~Guard() {
            if (auto* c = self.Get()) {
                c->ReportReady();
            }
        }
    } guard{engine::Ref<StoryAnimatorController>(this)};
    if (StoryManager* manager = StoryManager::Instance()) {
        _reportedInitializing = true;
        manager->StoryAnimatorControllerInitializing(this);
    }
    _assetManager = std::make_unique<AssetManager>();
    // A record that has already been initialised is used as it is, and the file is not read.
    if (!_skeletonAnimatorDesignData.initialized()) {
        co_await GetSkeletonAnimatorDesignDataFromJSON();
    }
    // The names are copied out first, so the waits below hold no reference into the design record.
    std::vector<std::string> soundNames;
    for (const AnimationDesignData& entry : _skeletonAnimatorDesignData.animationDesignDataList) {
        for (const story::SoundEffectDesignData& sound : entry.sound_effects) {
            soundNames.push_back(sound.sound_file);
        }
    }
    // Done before the first play, because PlaySingleSound only looks clips up in the cache and
    // drops a sound that is not there.
    for (const std::string& name : soundNames) {
        co_await _assetManager->CacheAudioClip(name);
    }
    // An interaction name still at "tap" gives way to the only name in a sequence of one: with
    // {"wave"} a tap plays "wave" even under NoSequence. Longer sequences leave it alone.
    if (_interactionAnimationName == "tap" &&
        _skeletonAnimatorDesignData.animationDesignDataSequence.size() == 1) {
        _interactionAnimationName = _skeletonAnimatorDesignData.animationDesignDataSequence.front();
    }
    // Gives each linked controller a behaviour, so with links present ProcessLinkedControllers
    // finds its behaviour list filled.
    UpdateBehaviourListFromControllerList();
    const std::string& start = _skeletonAnimatorDesignData.start_anim;
    PlayAnimation(IsBlank(start) ? std::string("idle") : start);
    // Reported after the start entry has been asked for; the guard's own report on leaving then
    // has no effect.
    ReportReady();
}

engine::Routine<> StoryAnimatorController::GetSkeletonAnimatorDesignDataFromJSON() {
    if (_ctrJsonFile.empty()) {
        co_return;
    }
    auto getter = AssetManager::GetJsonAssetReferenceAsType<story::SkeletonAnimatorDesignData>(_ctrJsonFile);
    co_await getter->WaitForCompletion();
    if (getter->asset) {
        // The record is moved out of the loaded asset, so the getter's copy must not be read
        // afterwards.
        _skeletonAnimatorDesignData = std::move(*getter->asset);
    } else {
        engine::Log::Warning(ObjectName() + " has no design record from '" + _ctrJsonFile.key +
                             "'; it uses an empty one");
        _skeletonAnimatorDesignData = story::SkeletonAnimatorDesignData{};
    }
    // Runs for the loaded record and for the empty substitute alike, so later lookups work on a
    // prepared record in both cases.
    _skeletonAnimatorDesignData.Initialize();
}

bool StoryAnimatorController::NotAllowedToTap() const {
    const std::string& scene = engine::SceneManager::GetActiveScene().name();
    // In ordinary scenes only an open text panel or a modal dialog refuses a tap. The hit test
    // further down is for the two scenes named here.
    if (scene != "StoryContentEditorScene" && scene != "GlobalMenu") {
        StoryManager* manager = StoryManager::Instance();
        const bool panelOpen = manager && manager->textPanelSelector && manager->textPanelSelector->IsOpen();
        return panelOpen || WindowManager::modalDialogOpen;
    }
    engine::GameObject* selected = engine::EventSystem::current().currentSelectedGameObject();
    if (!selected || !selected->GetComponent<engine::Button>()) {
        return false;
    }
    // A tap reported on release, a binding or a script has no finger touching: nothing to test.
    auto fingers = engine::TouchInput::Fingers();
    if (fingers.empty()) {
        return false;
    }
    // Hits come front first: only what lies in front of the selected object
    // refuses the tap; what lies behind it does not.
    for (const engine::RaycastResult& hit :
         engine::EventSystem::current().RaycastAll(fingers.front()->screenPosition)) {
        if (hit.gameObject == selected) {
            return false;
        }
        if (hit.gameObject) {
            engine::Log::Info("Cannot tap " + selected->name() + " because it is behind " +
                              hit.gameObject->name());
            return true;
        }
    }
    return false;
}

// Run before a tap touches any state, so a refused tap neither moves the sequence on nor reaches
// the linked animators.
bool StoryAnimatorController::RefusedByChecks() {
    if (NotAllowedToTap()) {
        engine::Log::Info(ObjectName() + " cannot tap because it is not allowed to tap");
        return true;
    }
    if (_midTransition) {
        engine::Log::Info(ObjectName() + " cannot tap because it is midTransition");
        return true;
    }
    if (processLinkedControllersOnSpecificTaps && IsLinkedMidTransition()) {
        engine::Log::Info(ObjectName() +
                          " cannot tap because one of it's linked controllers is midTransition");
        return true;
    }
    return false;
}

void StoryAnimatorController::TapAnimation() {
    if (RefusedByChecks()) {
        return;
    }
    if (howToSequence == SequenceStyle::LoopOnlyOnce && IsLoopOnlyOncePostLoop()) {
        engine::Log::Info(ObjectName() +
                          " cannot tap because it's set to only loop once and it's already past the count");
        return;
    }
    // Set before playing, because an entry may end within the PlayAnimation call and clear the
    // lock there. Setting it afterwards would leave the animator locked with nothing left to
    // unlock it.
    _midTransition = true;
    PlayAnimation(NextAnimationInSequence());
    ProcessLinkedControllers();
    if (useTapAnimationEvent) {
        tapAnimationEvent.Invoke();
    }
}

void StoryAnimatorController::TapSpecificAnimation1() {
    if (specificTap1) {
        TapSpecificAnimation(specificTapAnimation1);
    }
}

void StoryAnimatorController::TapSpecificAnimation2() {
    if (specificTap2) {
        TapSpecificAnimation(specificTapAnimation2);
    }
}

void StoryAnimatorController::TapSpecificAnimation3() {
    if (specificTap3) {
        TapSpecificAnimation(specificTapAnimation3);
    }
}

void StoryAnimatorController::TapSpecificAnimation(const std::string& name) {
    if (RefusedByChecks()) {
        return;
    }
    _midTransition = true;
    PlayAnimation(name);
    if (processLinkedControllersOnSpecificTaps) {
        ProcessLinkedControllers();
    }
    if (useTapAnimationEvent) {
        tapAnimationEvent.Invoke();
    }
}

void StoryAnimatorController::TapSpecificAnimation(int index) {
    if (RefusedByChecks()) {
        return;
    }
    // The lock is left to PlayAnimation(int), which sets it only once the entry is found. An index
    // without an entry therefore ends the tap here, with no linked play and no event.
    if (!PlayAnimation(index)) {
        return;
    }
    if (processLinkedControllersOnSpecificTaps) {
        ProcessLinkedControllers();
    }
    if (useTapAnimationEvent) {
        tapAnimationEvent.Invoke();
    }
}

// The index moves on as each name is handed out, so it equals the sequence size once the last has
// been taken: with three names it becomes 3 on the third play, and this turns true.
bool StoryAnimatorController::IsLoopOnlyOncePostLoop() const {
    return _skeletonAnimatorDesignData.IsSequenced() &&
           _animationSequenceIndex >=
               static_cast<int>(_skeletonAnimatorDesignData.animationDesignDataSequence.size());
}

bool StoryAnimatorController::IsMidTransition() const {
    // A LoopOnlyOnce animator that has handed out its last name counts as free, so it cannot hold
    // up the animators linked to it.
    if (howToSequence == SequenceStyle::LoopOnlyOnce && IsLoopOnlyOncePostLoop()) {
        return false;
    }
    return _midTransition;
}

bool StoryAnimatorController::IsLinkedMidTransition() const {
    // Forced links play whatever the linked animators are doing, so their state is not asked for.
    if (forceLinkedAnimations) {
        return false;
    }
    if (useCustomLinkBehaviours) {
        return std::any_of(customLinkedBehaviours.begin(), customLinkedBehaviours.end(),
                           [](const LinkedAnimationBehaviour& b) {
                               return b.linkedController && b.linkedController->IsMidTransition();
                           });
    }
    return std::any_of(
        linkedSkeletonAnimations.begin(), linkedSkeletonAnimations.end(),
        [](const engine::Ref<StoryAnimatorController>& c) { return c && c->IsMidTransition(); });
}

// Returns the name at the current position and moves the position on for the next call. With no
// sequence, or under NoSequence, the interaction name is returned each time and the position stays
// put.
std::string StoryAnimatorController::NextAnimationInSequence() {
    const auto& sequence = _skeletonAnimatorDesignData.animationDesignDataSequence;
    if (sequence.empty() || howToSequence == SequenceStyle::NoSequence) {
        return _interactionAnimationName;
    }
    const int n = static_cast<int>(sequence.size());
    int& p = _animationSequenceIndex;
    // Taken as a copy before p changes; a position without a name gives an empty string.
    const std::string at = _skeletonAnimatorDesignData.GetSequenceByIndex(p).value_or(std::string());
    switch (howToSequence) {
    case SequenceStyle::Loop:
        // Three names play as 0, 1, 2, 0, 1 and so on.
        p = p + 1 >= n ? 0 : p + 1;
        return at;
    case SequenceStyle::LoopOnceThenHold:
        // Stops moving at the last name: with three names the positions are 0, 1, 2, 2, 2.
        if (p < n - 1) {
            ++p;
        }
        return at;
    case SequenceStyle::LoopOnlyOnce:
        if (p < n) {
            ++p;
            return at;
        }
        // TapAnimation refuses before it gets this far, but a play from a link does not. No name
        // is left to play, so the lock that the caller has just set is released here.
        _midTransition = false;
        return {};
    case SequenceStyle::LoopOnceThenRepeatLastX:
        // After the last name it goes back numAnimationsToLoop places: with five names and a value
        // of 2 the positions run 0, 1, 2, 3, 4, 3, 4. A value above the sequence size is held at
        // 0, which repeats the whole sequence.
        p = p + 1 >= n ? std::max(n - numAnimationsToLoop, 0) : p + 1;
        return at;
    default:
        return {};
    }
}

bool StoryAnimatorController::PlayAnimation(int index) {
    const AnimationDesignData* entry = _skeletonAnimatorDesignData.GetADDByIndex(index);
    if (!entry) {
        engine::Log::Warning(ObjectName() + " was asked to play the animation at index " +
                             std::to_string(index) + ", but it does not have an animation at that index");
        return false;
    }
    _midTransition = true;
    PlayAnimation(entry);
    return true;
}

void StoryAnimatorController::PlayAnimation(const std::string& name) {
    const AnimationDesignData* entry = _skeletonAnimatorDesignData.FindByName(name);
    if (!entry) {
        engine::Log::Warning(ObjectName() + " was asked to play the animation '" + name +
                             "', but it does not have that animation");
        return;
    }
    PlayAnimation(entry);
}

void StoryAnimatorController::PlayAnimation(const AnimationDesignData* entry) {
    if (entry && entry->randomDelay) {
        StartRoutine(DefaultDelayedPlay(entry, RandomBetween(entry->randomMin, entry->randomMax)));
        return;
    }
    DefaultPlay(entry);
}

engine::Routine<> StoryAnimatorController::DefaultDelayedPlay(const AnimationDesignData* entry, float delay) {
    co_await engine::WaitForSeconds(delay);
    DefaultPlay(entry);
}

// The base class has no clip to wait for, so the entry ends as soon as its sounds are started and
// a successor follows in the same call. The sounds run on in routines of their own.
void StoryAnimatorController::DefaultPlay(const AnimationDesignData* entry) {
    _trackingAnimationData = entry;
    if (entry && !entry->sound_effects.empty()) {
        PlayMultipleSounds(entry->sound_effects);
    }
    OnAnimationEnd();
}

void StoryAnimatorController::OnAnimationEnd(const AnimationDesignData* newTrackingData) {
    _trackingAnimationData = newTrackingData;
    OnAnimationEnd();
}

void StoryAnimatorController::OnAnimationEnd() {
    // Cleared before the event and the successor, so a tap made by an event handler is not refused
    // as mid-transition. It is not set again for the successor: a tap clip followed by an idle
    // entry accepts taps as soon as the tap clip ends.
    _midTransition = false;
    // Kept in a local, because a handler of the event below may start another play and change the
    // tracked entry.
    const AnimationDesignData* entry = _trackingAnimationData;
    if (!entry) {
        return;
    }
    // Either setting is enough, and with both the event still fires once.
    if (entry->callCustomEventOnAnimationEnd ||
        entry->customEventTrigger == AnimationDesignData::CustomEventTrigger::OnStateEnd) {
        entry->customOnAnimationEndEvent.Invoke();
    }
    const std::optional<std::string> next = entry->nextADD();
    // No successor and a blank one both end the chain; they differ only in what is logged.
    if (!next) {
        engine::Log::Info("No next_anim is available for animation with name " + entry->name +
                          ", but it doesn't loop. No animation will play.");
        return;
    }
    if (IsBlank(*next)) {
        engine::Log::Info("Next clip on " + ObjectName() + " (" + entry->name + " was null)");
        return;
    }
    PlayAnimation(*next);
}

void StoryAnimatorController::AddEndHandler(const std::shared_ptr<engine::TrackEntry>& entry) {
    engine::Ref<StoryAnimatorController> self(this);
    int id = entry->Complete.Subscribe([self](engine::TrackEntry& finished) {
        if (auto* controller = self.Get()) {
            controller->OnSkeletonAnimationEnd(finished);
        }
    });
    // The list stores the track entry weakly, so it does not keep a finished entry alive. The id
    // is needed to unsubscribe later.
    _endHandlers.push_back({entry, id});
}

void StoryAnimatorController::RemoveEndHandler(engine::TrackEntry& entry) {
    for (auto it = _endHandlers.begin(); it != _endHandlers.end();) {
        auto held = it->entry.lock();
        if (!held) {
            // Records of track entries that no longer exist are cleared out on the way. Erasing
            // yields the next position, so only the last branch steps forward.
            it = _endHandlers.erase(it);
        } else if (held.get() == &entry) {
            entry.Complete.Unsubscribe(it->id);
            it = _endHandlers.erase(it);
        } else {
            ++it;
        }
    }
}

void StoryAnimatorController::OnSkeletonAnimationEnd(engine::TrackEntry& entry) {
    // Removed first, so this handler ends its entry once, and before OnAnimationEnd may add a
    // handler for the successor to the same list.
    RemoveEndHandler(entry);
    OnAnimationEnd();
}

void StoryAnimatorController::PlayMultipleSounds(const std::vector<story::SoundEffectDesignData>& sounds) {
    for (const story::SoundEffectDesignData& sound : sounds) {
        // One routine for each sound, so that their start frames count from the same moment and
        // not one after another.
        StartRoutine(PlaySingleSound(sound));
    }
}

// The sound is taken by value because the routine waits, and the caller's list may change or go
// away in the meantime.
engine::Routine<> StoryAnimatorController::PlaySingleSound(story::SoundEffectDesignData sound) {
    // Looked up before the wait, so a missing clip is reported at once and a found one is already
    // held when its start frame comes.
    auto clip = AssetManager::GetCachedAudioClip(sound.sound_file);
    if (!clip) {
        engine::Log::Warning("StoryAnimatorController wants to play the audio clip '" + sound.sound_file +
                             "', but the AssetManager doesn not have the clip chached.");
        co_return;
    }
    co_await engine::WaitForSeconds(sound.start_keyframe * SecondsPerFrame);
    SoundStoryController::PlayAudioClip(sound.sound_file, clip);
}

void StoryAnimatorController::UpdateBehaviourListFromControllerList() {
    // Copied before the list is overwritten, since the settings are carried over from it.
    const std::vector<LinkedAnimationBehaviour> previous = customLinkedBehaviours;
    customLinkedBehaviours.assign(linkedSkeletonAnimations.size(), LinkedAnimationBehaviour{});
    for (std::size_t i = 0; i < linkedSkeletonAnimations.size(); ++i) {
        if (StoryAnimatorController* controller = linkedSkeletonAnimations[i].Get()) {
            // A null controller keeps a default behaviour in its slot, so both lists stay equal in
            // length and index.
            customLinkedBehaviours[i] = LinkedAnimationBehaviour(controller, previous);
        }
    }
}

void StoryAnimatorController::UpdateControllerListFromBehaviourList() {
    linkedSkeletonAnimations.clear();
    for (const LinkedAnimationBehaviour& behaviour : customLinkedBehaviours) {
        linkedSkeletonAnimations.push_back(behaviour.linkedController);
    }
}

void StoryAnimatorController::SynchronizeLinkBehaviourLists() {
    engine::Log::Info("Synchronize lists to " + std::string(useCustomLinkBehaviours ? "" : "not ") +
                      "use custom behaviours. \nAnimations (" +
                      std::to_string(linkedSkeletonAnimations.size()) + "), " +
                      (useCustomLinkBehaviours ? "<-" : "->") + " Behaviours (" +
                      std::to_string(customLinkedBehaviours.size()) + ")");
    // The list that the flag now selects is rewritten from the other one, so the flag must be
    // switched before this call.
    if (useCustomLinkBehaviours) {
        UpdateBehaviourListFromControllerList();
    } else {
        UpdateControllerListFromBehaviourList();
    }
}

void StoryAnimatorController::ProcessLinkedControllers() {
    // The content of the list decides here, not useCustomLinkBehaviours. The plain controller list
    // is used only when there are no behaviours.
    if (!customLinkedBehaviours.empty()) {
        engine::Log::Info("Processing " + std::to_string(customLinkedBehaviours.size()) +
                          " Custom Linked Behaviours from " + ObjectName());
        // Copied: a linked animator's play may reach back into this list.
        const std::vector<LinkedAnimationBehaviour> behaviours = customLinkedBehaviours;
        for (const LinkedAnimationBehaviour& behaviour : behaviours) {
            StoryAnimatorController* linked = behaviour.linkedController.Get();
            if (!linked) {
                continue;
            }
            if (behaviour.linkedBehaviour == LinkedAnimationBehaviour::BehaviourOptions::Specific) {
                linked->PlaySpecificAnimationFromLink(behaviour.specificAnimationIndex);
            } else {
                // Without a specific index the linked animator takes the next name of its own
                // sequence.
                linked->PlayAnimationFromLink();
            }
        }
        return;
    }
    if (!linkedSkeletonAnimations.empty()) {
        engine::Log::Info("Processing " + std::to_string(linkedSkeletonAnimations.size()) +
                          " Linked Controllers from " + ObjectName());
        const auto controllers = linkedSkeletonAnimations;
        for (const auto& controller : controllers) {
            if (controller) {
                controller->PlayAnimationFromLink();
            }
        }
        return;
    }
    engine::Log::Info("Tried to Process Linked Controllers from " + ObjectName() +
                      " but both lists are empty!");
}

// A play from a link skips the tap checks and does not process this animator's own links, so two
// animators linked to each other do not set each other off without end.
void StoryAnimatorController::PlayAnimationFromLink() {
    _midTransition = true;
    PlayAnimation(NextAnimationInSequence());
}

void StoryAnimatorController::PlaySpecificAnimationFromLink(int index) {
    _midTransition = true;
    PlayAnimation(index);
}

void StoryAnimatorController::OnDestroy() {
    // A track entry may outlive this object, so the handlers still attached are taken off it.
    for (EndHandler& handler : _endHandlers) {
        if (auto entry = handler.entry.lock()) {
            entry->Complete.Unsubscribe(handler.id);
        }
    }
    _endHandlers.clear();
    // The manager is null when Initialize was never started, as for a skeleton animator without a
    // skeleton.
    if (_assetManager) {
        _assetManager->Dispose();
    }
}

} // namespace marivel

// Registers the story animators, the click detector and the sound trigger for
// template data: their fields and the operations template bindings call.
#include "engine/anim/Animation.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/json/EnumNames.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/templates/TypeRegistry.h"
#include "story/animation/ClipAnimatorController.h"
#include "story/animation/SimpleSkeletonAnimatorController.h"
#include "story/animation/SkeletonAnimatorController.h"
#include "story/animation/SkeletonClickDetector.h"
#include "story/animation/SoundEffectTrigger.h"

namespace marivel {

// The unnamed parameter only selects the overload by type. The function sits in marivel, the
// namespace around the enum's class, because argument-dependent lookup searches there; inside the
// unnamed namespace below, that lookup would not find it.
constexpr auto EnumNames(StoryAnimatorController::SequenceStyle) {
    using enum StoryAnimatorController::SequenceStyle;
    // Each style is tied to its text, not to its number, so reordering the enumerators leaves
    // these names unchanged. A new style needs its own pair here to have a name.
    return engine::json::MakeEnumNames<StoryAnimatorController::SequenceStyle>(
        {{NoSequence, "NoSequence"},
         {Loop, "Loop"},
         {LoopOnceThenHold, "LoopOnceThenHold"},
         {LoopOnlyOnce, "LoopOnlyOnce"},
         {LoopOnceThenRepeatLastX, "LoopOnceThenRepeatLastX"}});
}

// The enum is nested two classes deep, but its enclosing namespace is still marivel, so this
// overload belongs beside the one above and is told apart by its parameter type.
constexpr auto EnumNames(StoryAnimatorController::LinkedAnimationBehaviour::BehaviourOptions) {
    using enum StoryAnimatorController::LinkedAnimationBehaviour::BehaviourOptions;
    return engine::json::MakeEnumNames<StoryAnimatorController::LinkedAnimationBehaviour::BehaviourOptions>(
        {{Default, "Default"}, {Specific, "Specific"}});
}

namespace {

using Base = StoryAnimatorController;
using Link = StoryAnimatorController::LinkedAnimationBehaviour;

// The link record comes first, then the shared base, then the two controllers that inherit its
// registration. Keep the base ahead of them when adding another controller.
engine::StaticRegistrar registerAnimators([] {
    engine::TypeRegistry::RegisterRecord<Link>("LinkedAnimationBehaviour")
        .Field("name", &Link::name)
        .Field("linkedController", &Link::linkedController)
        .Field("linkedBehaviour", &Link::linkedBehaviour)
        .Field("specificAnimationIndex", &Link::specificAnimationIndex);

    // Operations are wrapped in lambdas that fix the exact argument list. TapSpecificAnimation is
    // called with a text in one and an int in another, so a bare member pointer would not say
    // which is meant, and the two need different template names: "TapSpecificAnimationAt" with 2
    // calls TapSpecificAnimation(2), while "TapSpecificAnimation" passes a name.
    engine::TypeRegistry::Register<StoryAnimatorController>("StoryAnimatorController")
        .Field("doDebugs", &Base::doDebugs)
        .Field("_ctrJsonFile", &Base::_ctrJsonFile)
        .Field("_customInteractionName", &Base::_customInteractionName)
        .Field("howToSequence", &Base::howToSequence)
        .Field("numAnimationsToLoop", &Base::numAnimationsToLoop)
        .Field("inspectorInteractionAnimationName", &Base::inspectorInteractionAnimationName)
        .Field("_interactionAnimationName", &Base::_interactionAnimationName)
        .Field("specificTap1", &Base::specificTap1)
        .Field("specificTapAnimation1", &Base::specificTapAnimation1)
        .Field("specificTap2", &Base::specificTap2)
        .Field("specificTapAnimation2", &Base::specificTapAnimation2)
        .Field("specificTap3", &Base::specificTap3)
        .Field("specificTapAnimation3", &Base::specificTapAnimation3)
        .Field("useTapAnimationEvent", &Base::useTapAnimationEvent)
        .Field("tapAnimationEvent", &Base::tapAnimationEvent)
        .Field("_skeletonAnimation", &Base::_skeletonAnimation)
        .Field("_skeletonAnimatorDesignData", &Base::_skeletonAnimatorDesignData)
        .Field("_respawnFrom", &Base::_respawnFrom)
        .Field("respawnAfter", &Base::respawnAfter)
        .Field("processLinkedControllersOnSpecificTaps", &Base::processLinkedControllersOnSpecificTaps)
        .Field("forceLinkedAnimations", &Base::forceLinkedAnimations)
        .Field("linkedSkeletonAnimations", &Base::linkedSkeletonAnimations)
        .Field("customLinkedBehaviours", &Base::customLinkedBehaviours)
        .Field("useCustomLinkBehaviours", &Base::useCustomLinkBehaviours)
        .Operation("TapAnimation", [](Base& a) { a.TapAnimation(); })
        .Operation("TapSpecificAnimation1", [](Base& a) { a.TapSpecificAnimation1(); })
        .Operation("TapSpecificAnimation2", [](Base& a) { a.TapSpecificAnimation2(); })
        .Operation("TapSpecificAnimation3", [](Base& a) { a.TapSpecificAnimation3(); })
        .Operation("TapSpecificAnimation", [](Base& a, std::string name) { a.TapSpecificAnimation(name); })
        .Operation("TapSpecificAnimationAt", [](Base& a, int index) { a.TapSpecificAnimation(index); })
        .Operation("SetProcessLinkedControllersOnSpecificTaps",
                   [](Base& a, bool on) { a.SetProcessLinkedControllersOnSpecificTaps(on); })
        .Operation("SetUseTapAnimationEvent", [](Base& a, bool on) { a.SetUseTapAnimationEvent(on); });

    // Adds nothing of its own: the fields and operations a template can use here come from the
    // base registration above, so a member added there becomes available here as well.
    engine::TypeRegistry::Register<SkeletonAnimatorController>("SkeletonAnimatorController")
        .Inherit<StoryAnimatorController>();
    // The extra field is the component that ClipPlayAnimation plays on. When it is left unset no
    // clip starts, and a non-looping entry with a clip name still ends, after the end-of-frame
    // wait.
    engine::TypeRegistry::Register<ClipAnimatorController>("ClipAnimatorController")
        .Inherit<StoryAnimatorController>()
        .Field("_animationComponent", &ClipAnimatorController::_animationComponent);

    // This controller does not inherit the base registration, so its TapAnimation is its own
    // method and none of the base fields apply. Awake reads animations and idleAnimation, and
    // OnEnable reads audioClip to start caching it, so template values have to be in place before
    // those calls.
    engine::TypeRegistry::Register<SimpleSkeletonAnimatorController>("SimpleSkeletonAnimatorController")
        .Field("animations", &SimpleSkeletonAnimatorController::animations)
        .Field("audioClip", &SimpleSkeletonAnimatorController::audioClip)
        .Field("tapAnimation", &SimpleSkeletonAnimatorController::tapAnimation)
        .Field("idleAnimation", &SimpleSkeletonAnimatorController::idleAnimation)
        .Operation("TapAnimation", &SimpleSkeletonAnimatorController::TapAnimation);
    // Registered by name alone, with no fields to set and no operations to bind.
    engine::TypeRegistry::Register<SkeletonClickDetector>("SkeletonClickDetector");
    // The class lives in the nested story namespace, hence the qualified C++ names; the template
    // name leaves the namespace out.
    engine::TypeRegistry::Register<story::SoundEffectTrigger>("SoundEffectTrigger")
        .Field("clipsToPlay", &story::SoundEffectTrigger::clipsToPlay)
        .Operation("PlayMyClip", &story::SoundEffectTrigger::PlayMyClip);
});

} // namespace
} // namespace marivel

// Registers the clip and skeletal animation components and the clip records
// for template data.
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/templates/TypeRegistry.h"

// Programs pull this file in through this symbol (see engine/CMakeLists.txt).
extern "C" void marivel_link_anim_types() {}

namespace engine {

namespace {

StaticRegistrar registerAnimTypes([] {
    // The calls field is registered here but is absent from ClipEvent::Describe. An event read
    // from a catalog clip therefore has only its time and name, while one in a template can also
    // carry bound operations.
    TypeRegistry::RegisterRecord<ClipEvent>("ClipEvent")
        .Field("time", &ClipEvent::time)
        .Field("name", &ClipEvent::name)
        .Field("calls", &ClipEvent::calls);
    TypeRegistry::RegisterRecord<ClipSpriteKey>("ClipSpriteKey")
        .Field("time", &ClipSpriteKey::time)
        .Field("sprite", &ClipSpriteKey::sprite);
    TypeRegistry::RegisterRecord<ClipSpriteTrack>("ClipSpriteTrack")
        .Field("path", &ClipSpriteTrack::path)
        .Field("frames", &ClipSpriteTrack::frames);
    TypeRegistry::RegisterRecord<ClipCurve>("ClipCurve")
        .Field("path", &ClipCurve::path)
        .Field("property", &ClipCurve::property)
        .Field("curve", &ClipCurve::curve);
    // These are the same fields that AnimationClip::Describe lists for catalog JSON. A new clip
    // field has to be added in both places to be readable from both sources.
    TypeRegistry::RegisterRecord<AnimationClip>("AnimationClip")
        .Field("name", &AnimationClip::name)
        .Field("wrapMode", &AnimationClip::wrapMode)
        .Field("length", &AnimationClip::length)
        .Field("curves", &AnimationClip::curves)
        .Field("sprites", &AnimationClip::sprites)
        .Field("events", &AnimationClip::events);
    // Clips can be given inline through "clips" or by reference through "clipAssets";
    // Animation::Awake merges the second into the first.
    TypeRegistry::Register<Animation>("Animation")
        .Field("clips", &Animation::clips)
        .Field("clipAssets", &Animation::clipAssets)
        .Field("clip", &Animation::clip)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Operation("Play", [](Animation& a, std::string name) { a.Play(name); })
        .Operation("Stop", [](Animation& a) { a.Stop(); });
    // The nested type gets a flat name, since the key is free text and need not follow the C++
    // scope.
    TypeRegistry::RegisterRecord<Animator::State>("AnimatorState")
        .Field("parameter", &Animator::State::parameter)
        .Field("value", &Animator::State::value)
        .Field("clip", &Animator::State::clip);
    TypeRegistry::Register<Animator>("Animator")
        .Field("states", &Animator::states)
        .Operation("SetInteger", [](Animator& a, std::string name, int value) { a.SetInteger(name, value); });
    // Only settings are exposed for this type; it has no operations for templates to call.
    TypeRegistry::Register<SkeletonAnimation>("SkeletonAnimation")
        .Field("skeletonDataAsset", &SkeletonAnimation::skeletonDataAsset)
        .Field("startingAnimation", &SkeletonAnimation::startingAnimation)
        .Field("startingLoop", &SkeletonAnimation::startingLoop)
        .Field("timeScale", &SkeletonAnimation::timeScale);
    TypeRegistry::Register<SkeletonGraphic>("SkeletonGraphic")
        .Field("color", &SkeletonGraphic::color)
        .Field("raycastTarget", &SkeletonGraphic::raycastTarget);
});

} // namespace
} // namespace engine

// Registers the decorative tween components for template data: their fields
// and the operations template bindings call. Curves take the JSON form of
// engine/tween/AnimationCurveJson.h.
#include "core/decor/AnimationRandomizer.h"
#include "core/decor/ArrowManager.h"
#include "core/decor/StoryPreviewManipulator.h"
#include "core/decor/TweenBetween.h"
#include "core/decor/TweenRotate.h"
#include "core/decor/TweenScale.h"
#include "core/decor/Twinkle.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/json/EnumNames.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/tween/AnimationCurveJson.h"
#include "engine/ui/Image.h"
#include "engine/world/SpriteRenderer.h"

namespace marivel {

// Gives each SpeedRatio value the name it has in template data. The function stands in the
// namespace of TweenRotate, so argument-dependent lookup can find it from engine code. A new
// enumerator needs a row here as well, or it has no name to be read by.
constexpr auto EnumNames(TweenRotate::SpeedRatio) {
    using enum TweenRotate::SpeedRatio;
    return engine::json::MakeEnumNames<TweenRotate::SpeedRatio>({{Original, "Original"},
                                                                 {DegreesPerSecond, "DegreesPerSecond"},
                                                                 {DegreesPerMinute, "DegreesPerMinute"},
                                                                 {RotationsPerSecond, "RotationsPerSecond"},
                                                                 {RotationsPerMinute, "RotationsPerMinute"}});
}

namespace {
// The strings are the names template data uses, so renaming one breaks the templates that use it,
// while a C++ member can be renamed if its string stays.
engine::StaticRegistrar registrar([] {
    // duration and useDuration are accepted, but TweenRoutine does not read them: the length of a
    // pulse comes from the last key of animCurve and from speed. initScale is left out because
    // Awake overwrites it with the object's own scale. Of newScale only z matters to a template,
    // since x and y are computed each frame when isUniform is false.
    engine::TypeRegistry::Register<TweenScale>("TweenScale")
        .Field("myTransform", &TweenScale::myTransform)
        .Field("speed", &TweenScale::speed)
        .Field("animCurve", &TweenScale::animCurve)
        .Field("animCurveY", &TweenScale::animCurveY)
        .Field("duration", &TweenScale::duration)
        .Field("useDuration", &TweenScale::useDuration)
        .Field("isLoop", &TweenScale::isLoop)
        .Field("pauseTime", &TweenScale::pauseTime)
        .Field("playAtAwake", &TweenScale::playAtAwake)
        .Field("minStartDelayTime", &TweenScale::minStartDelayTime)
        .Field("maxStartDelayTime", &TweenScale::maxStartDelayTime)
        .Field("isUniform", &TweenScale::isUniform)
        .Field("newScale", &TweenScale::newScale)
        .Operation("Play", &TweenScale::Play)
        .Operation("ResetTween", &TweenScale::ResetTween);

    // ease has no entry, so a move set up from a template alone runs with the member's default,
    // Linear. The positions and seq are working state that the moves fill in themselves. The four
    // TweenToTransform operations take the target object as their argument, while Tween takes none
    // and uses targetPoint.
    engine::TypeRegistry::Register<TweenBetween>("TweenBetween")
        .Field("tweenTime", &TweenBetween::tweenTime)
        .Field("targetPoint", &TweenBetween::targetPoint)
        .Field("flipX", &TweenBetween::flipX)
        .Field("flipY", &TweenBetween::flipY)
        .Field("loop", &TweenBetween::loop)
        .Field("yoyo", &TweenBetween::yoyo)
        .Field("_preventExecuteOnStart", &TweenBetween::_preventExecuteOnStart)
        .Field("_startDelay", &TweenBetween::_startDelay)
        .Field("_pauseTime", &TweenBetween::_pauseTime)
        .Operation("Tween", &TweenBetween::Tween)
        .Operation("TweenToTransform", &TweenBetween::TweenToTransform)
        .Operation("TweenToTransformOnce", &TweenBetween::TweenToTransformOnce)
        .Operation("TweenToTransformLocal", &TweenBetween::TweenToTransformLocal)
        .Operation("TweenToTransformLocalOnce", &TweenBetween::TweenToTransformLocalOnce)
        .Operation("FlipArt", &TweenBetween::FlipArt);

    // speedModifier is recomputed from ratio each time the component is enabled, so a template
    // picks the unit through ratio. A binding that changes ratio on an enabled object must call
    // SetSpeedModifier afterwards for it to take effect.
    engine::TypeRegistry::Register<TweenRotate>("TweenRotate")
        .Field("rotateSpeed", &TweenRotate::rotateSpeed)
        .Field("speedModifier", &TweenRotate::speedModifier)
        .Field("ratio", &TweenRotate::ratio)
        .Field("rotateCounterclockwise", &TweenRotate::rotateCounterclockwise)
        .Operation("SetSpeedModifier", &TweenRotate::SetSpeedModifier);

    // maxAlpha is 0 by default, which makes both pictures fully transparent, so a template has to
    // set it for anything to show. UpdateCurrentPosition takes the new position as its argument;
    // UpdateAlphas applies the one already stored.
    engine::TypeRegistry::Register<StoryPreviewManipulator>("StoryPreviewManipulator")
        .Field("leftScreenshot", &StoryPreviewManipulator::leftScreenshot)
        .Field("rightScreenshot", &StoryPreviewManipulator::rightScreenshot)
        .Field("alphaCurve", &StoryPreviewManipulator::alphaCurve)
        .Field("currentPosition", &StoryPreviewManipulator::currentPosition)
        .Field("maxAlpha", &StoryPreviewManipulator::maxAlpha)
        .Operation("UpdateCurrentPosition", &StoryPreviewManipulator::UpdateCurrentPosition)
        .Operation("UpdateAlphas", &StoryPreviewManipulator::UpdateAlphas)
        .Operation("DisableMe", &StoryPreviewManipulator::DisableMe);

    // Twinkling is left out because it is running state: a template that set it to true would make
    // StartTwinkling return without starting the cycle.
    engine::TypeRegistry::Register<Twinkle>("Twinkle")
        .Field("pauseTimeWhileLit", &Twinkle::pauseTimeWhileLit)
        .Field("randomRangeForLit", &Twinkle::randomRangeForLit)
        .Field("pauseTimeWhileUnlit", &Twinkle::pauseTimeWhileUnlit)
        .Field("randomRangeForUnlit", &Twinkle::randomRangeForUnlit)
        .Field("fadeOutToTransparencyTime", &Twinkle::fadeOutToTransparencyTime)
        .Field("fadeInFromTransparencyTime", &Twinkle::fadeInFromTransparencyTime)
        .Field("twinkleWhenEnabled", &Twinkle::twinkleWhenEnabled)
        .Field("UIImageToTwinkle", &Twinkle::UIImageToTwinkle)
        .Field("SpriteRendererToWinkle", &Twinkle::SpriteRendererToWinkle)
        .Field("TwinkleSpriteRendererToColor", &Twinkle::TwinkleSpriteRendererToColor)
        .Operation("StartTwinkling", &Twinkle::StartTwinkling);

    engine::TypeRegistry::Register<AnimationRandomizer>("AnimationRandomizer")
        .Field("myAnimation", &AnimationRandomizer::myAnimation)
        .Field("animationClip", &AnimationRandomizer::animationClip)
        .Field("setTime", &AnimationRandomizer::setTime)
        .Field("minNormalizedTime", &AnimationRandomizer::minNormalizedTime)
        .Field("maxNormalizedTime", &AnimationRandomizer::maxNormalizedTime)
        .Field("setSpeed", &AnimationRandomizer::setSpeed)
        .Field("minSpeed", &AnimationRandomizer::minSpeed)
        .Field("maxSpeed", &AnimationRandomizer::maxSpeed);

    // _animationSound has no entry, so it stays null unless code sets it, and animateArrow then
    // moves the arrow silently.
    engine::TypeRegistry::Register<ArrowManager>("ArrowManager")
        .Field("_animationStartPositionY", &ArrowManager::_animationStartPositionY)
        .Field("_animationEndPositionY", &ArrowManager::_animationEndPositionY)
        .Operation("animateArrow", &ArrowManager::animateArrow);
});
} // namespace
} // namespace marivel

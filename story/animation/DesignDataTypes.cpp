// Registers the animation design records as template records, so a page
// template can embed an animator's record with its editor-only members
// (random next entries, early ends by frame range, end events). Template
// members carry the records' own member names.
#include "engine/core/StaticRegistrar.h"
#include "engine/templates/TypeRegistry.h"
#include "story/animation/GenericAnimatorDesignData.h"

namespace marivel::story {

namespace {

// T is deduced from the builder, so one list can serve each record type derived from
// GenericAnimatorDesignData, whose members these pointers name. _initialized is included although
// the JSON description leaves it out: this is how a template marks its embedded record as ready to
// use.
template <class T> void AddGenericFields(engine::RecordTypeBuilder<T>& builder) {
    builder
        .Field("animationDesignDataTransitions", &GenericAnimatorDesignData::animationDesignDataTransitions)
        .Field("start_anim", &GenericAnimatorDesignData::start_anim)
        .Field("animationDesignDataSequence", &GenericAnimatorDesignData::animationDesignDataSequence)
        .Field("animationDesignDataList", &GenericAnimatorDesignData::animationDesignDataList)
        .Field("_initialized", &GenericAnimatorDesignData::_initialized);
}

// Records are registered from the inside out: sounds before the entries that hold them, skeletons
// before their collection, and both before the animator record.
engine::StaticRegistrar registerDesignData([] {
    engine::TypeRegistry::RegisterRecord<SoundEffectDesignData>("SoundEffectDesignData")
        .Field("sound_file", &SoundEffectDesignData::sound_file)
        .Field("start_keyframe", &SoundEffectDesignData::start_keyframe)
        .Field("stop_keyframe", &SoundEffectDesignData::stop_keyframe);
    // Unlike the JSON description, this list has the editor-only members. Keep the two transition
    // flags apart: a design file's "has_transition" fills oldHasTransition, while
    // ClipPlayAnimation tests hasTransition, which a template can set here. alwaysTrue is in
    // neither list and keeps its default.
    engine::TypeRegistry::RegisterRecord<AnimationDesignData>("AnimationDesignData")
        .Field("name", &AnimationDesignData::name)
        .Field("clipName", &AnimationDesignData::clipName)
        .Field("randomDelay", &AnimationDesignData::randomDelay)
        .Field("randomMin", &AnimationDesignData::randomMin)
        .Field("randomMax", &AnimationDesignData::randomMax)
        .Field("loop", &AnimationDesignData::loop)
        .Field("nextADDSingle", &AnimationDesignData::nextADDSingle)
        .Field("nextFromList", &AnimationDesignData::nextFromList)
        .Field("oldHasTransition", &AnimationDesignData::oldHasTransition)
        .Field("hasTransition", &AnimationDesignData::hasTransition)
        .Field("transition_frame_min_max", &AnimationDesignData::transition_frame_min_max)
        .Field("sound_effects", &AnimationDesignData::sound_effects)
        .Field("nextADDList", &AnimationDesignData::nextADDList)
        .Field("callCustomEventOnAnimationEnd", &AnimationDesignData::callCustomEventOnAnimationEnd)
        .Field("customEventTrigger", &AnimationDesignData::customEventTrigger)
        .Field("customOnAnimationEndEvent", &AnimationDesignData::customOnAnimationEndEvent);
    engine::TypeRegistry::RegisterRecord<SkeletonDesignData>("SkeletonDesignData")
        .Field("spine_file", &SkeletonDesignData::spine_file)
        .Field("spine_atlas", &SkeletonDesignData::spine_atlas);
    engine::TypeRegistry::RegisterRecord<SkeletonCollectionDesignData>("SkeletonCollectionDesignData")
        .Field("spines", &SkeletonCollectionDesignData::spines)
        .Field("show_spine", &SkeletonCollectionDesignData::show_spine)
        .Field("show_placeholder", &SkeletonCollectionDesignData::show_placeholder);
    // The builder is kept in a variable because AddGenericFields takes it by non-const reference,
    // which a temporary could not bind to.
    auto skeletal =
        engine::TypeRegistry::RegisterRecord<SkeletonAnimatorDesignData>("SkeletonAnimatorDesignData");
    AddGenericFields(skeletal);
    // Only the member that this type adds to the generic record is listed here; the inherited ones
    // come from the call above.
    skeletal.Field("spine_data", &SkeletonAnimatorDesignData::spine_data);
});

} // namespace
} // namespace marivel::story

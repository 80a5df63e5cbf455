#pragma once

#include "engine/json/EnumNames.h"
#include "engine/json/Json.h"
#include "engine/templates/EventList.h"

#include <optional>
#include <string>
#include <vector>

namespace marivel::story {

// One sound of an animation entry: started start_keyframe frames (32 a
// second) after the entry starts.
struct SoundEffectDesignData {
    std::string sound_file;
    int start_keyframe = 0;
    int stop_keyframe = 0; // kept from the file; nothing uses it

    static void Describe(engine::json::Fields<SoundEffectDesignData>& f) {
        f.Field("sound_file", &SoundEffectDesignData::sound_file);
        f.Field("start_keyframe", &SoundEffectDesignData::start_keyframe);
        f.Field("stop_keyframe", &SoundEffectDesignData::stop_keyframe);
    }
};

// One named animation entry of an animator's design record: the clip it
// plays, how it loops, what follows it, its random delay, early end, sounds
// and end event. Members marked "editor only" come from templates and are
// never read from design files.
struct AnimationDesignData {
    enum class CustomEventTrigger { None = 0, OnStateEnd = 3 };

    std::string name;
    std::string clipName;
    bool randomDelay = false;
    float randomMin = 0;
    float randomMax = 0;
    bool loop = false;
    // None when the file has no "next_anim" (or null); an empty text is a different case.
    std::optional<std::string> nextADDSingle;
    bool nextFromList = false; // editor only
    bool oldHasTransition = false;
    bool hasTransition = false; // editor only
    std::vector<int> transition_frame_min_max;
    std::vector<SoundEffectDesignData> sound_effects;
    std::vector<std::string> nextADDList; // editor only
    bool callCustomEventOnAnimationEnd = false;
    bool alwaysTrue = true;
    CustomEventTrigger customEventTrigger = CustomEventTrigger::None;
    engine::EventList customOnAnimationEndEvent; // editor only

    // The entry to play after this one: with nextFromList and candidates, one
    // drawn at random at each read; otherwise nextADDSingle.
    std::optional<std::string> nextADD() const;
    void setNextADD(std::optional<std::string> next) { nextADDSingle = std::move(next); }
    bool callCustomEvent() const {
        return customEventTrigger != CustomEventTrigger::None || callCustomEventOnAnimationEnd;
    }

    // A neutral entry named "No Animation" that plays nothing.
    static AnimationDesignData NoAnimation();

    static void Describe(engine::json::Fields<AnimationDesignData>& f) {
        f.Field("name", &AnimationDesignData::name);
        f.Field("anim_name", &AnimationDesignData::clipName);
        f.Field("randomDelay", &AnimationDesignData::randomDelay);
        f.Field("randomMin", &AnimationDesignData::randomMin);
        f.Field("randomMax", &AnimationDesignData::randomMax);
        f.Field("loop", &AnimationDesignData::loop);
        f.Field("next_anim", &AnimationDesignData::nextADDSingle);
        f.Field("has_transition", &AnimationDesignData::oldHasTransition);
        f.Field("transition_frame_min_max", &AnimationDesignData::transition_frame_min_max);
        f.Field("sound_effects", &AnimationDesignData::sound_effects);
        f.Field("callCustomEventOnAnimationEnd", &AnimationDesignData::callCustomEventOnAnimationEnd);
        f.Field("customEventTrigger", &AnimationDesignData::customEventTrigger);
    }
};

constexpr auto EnumNames(AnimationDesignData::CustomEventTrigger) {
    using enum AnimationDesignData::CustomEventTrigger;
    return engine::json::MakeEnumNames<AnimationDesignData::CustomEventTrigger>(
        {{None, "None"}, {OnStateEnd, "OnStateEnd"}});
}

} // namespace marivel::story

#pragma once

// A named clip of the clip animation component (engine/anim/Animation.h):
// curves over the local transform, colour and active flag of the animated
// object and its children, sprite frames, and events at set times. Clips are
// template data (the component's "clips" field) or catalog data entries:
//
//     {"name": "wave", "wrapMode": "Loop", "length": 1.0,
//      "curves": [{"path": "Arm", "property": "rotation.z", "curve": {"keys": [[0, 0], [0.5, 30], [1, 0]]}}],
//      "sprites": [{"path": "", "frames": [{"time": 0, "sprite": "open"}, {"time": 0.5, "sprite": "shut"}]}],
//      "events": [{"time": 0.5, "name": "half", "calls": [ ...event bindings (templates only)... ]}]}
//
// Properties: position.x|y|z, rotation.x|y|z (Euler degrees), scale.x|y|z,
// color.r|g|b|a (a SpriteRenderer's or a UI graphic's colour), active (on
// above 0.5). Paths are relative object paths ("" is the animated object).

#include "engine/json/Json.h"
#include "engine/templates/EventList.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/AnimationCurveJson.h"

#include <string>
#include <vector>

namespace engine {

// What happens when a clip's time passes its length.
enum class ClipWrapMode {
    Once,     // plays to the end, keeps the last pose and stops
    Loop,     // starts again from the beginning
    PingPong, // plays backwards, then forwards again
    Hold,     // keeps the last pose and counts as playing until stopped
};

constexpr auto EnumNames(ClipWrapMode) {
    return json::MakeEnumNames<ClipWrapMode>({{ClipWrapMode::Once, "Once"},
                                              {ClipWrapMode::Loop, "Loop"},
                                              {ClipWrapMode::PingPong, "PingPong"},
                                              {ClipWrapMode::Hold, "Hold"}});
}

struct ClipCurve {
    std::string path;
    std::string property;
    AnimationCurve curve;

    static void Describe(json::Fields<ClipCurve>& f) {
        f.Field("path", &ClipCurve::path);
        f.Field("property", &ClipCurve::property);
        f.Field("curve", &ClipCurve::curve);
    }
};

struct ClipSpriteKey {
    float time = 0;
    std::string sprite;

    static void Describe(json::Fields<ClipSpriteKey>& f) {
        f.Field("time", &ClipSpriteKey::time);
        f.Field("sprite", &ClipSpriteKey::sprite);
    }
};

// Sprite frames of one object (a SpriteRenderer's or an Image's sprite, by
// sprite library name); each frame holds until the next.
struct ClipSpriteTrack {
    std::string path;
    std::vector<ClipSpriteKey> frames;

    static void Describe(json::Fields<ClipSpriteTrack>& f) {
        f.Field("path", &ClipSpriteTrack::path);
        f.Field("frames", &ClipSpriteTrack::frames);
    }
};

// An event of a clip: raised by name on the component and, in template data,
// calling its bound operations.
struct ClipEvent {
    float time = 0;
    std::string name;
    EventList calls;

    static void Describe(json::Fields<ClipEvent>& f) {
        f.Field("time", &ClipEvent::time);
        f.Field("name", &ClipEvent::name);
    }
};

struct AnimationClip {
    std::string name;
    ClipWrapMode wrapMode = ClipWrapMode::Once;
    // Seconds; 0 or less means the time of the last key of any curve, frame or event.
    float length = 0;
    std::vector<ClipCurve> curves;
    std::vector<ClipSpriteTrack> sprites;
    std::vector<ClipEvent> events;

    // The clip's length in seconds (see `length`).
    float Duration() const;
    bool IsLooping() const { return wrapMode == ClipWrapMode::Loop || wrapMode == ClipWrapMode::PingPong; }

    static void Describe(json::Fields<AnimationClip>& f) {
        f.Field("name", &AnimationClip::name);
        f.Field("wrapMode", &AnimationClip::wrapMode).EnumAsName();
        f.Field("length", &AnimationClip::length);
        f.Field("curves", &AnimationClip::curves);
        f.Field("sprites", &AnimationClip::sprites);
        f.Field("events", &AnimationClip::events);
    }
};

} // namespace engine

#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/templates/ResourceRefs.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The clip animation component: named clips keying the local transform,
// colour, sprite and active flag of its object and children, played by name
// on scaled engine time (so headless runs are exact). Playing a clip stops
// the others. Clips come from template data ("clips") or from catalog data
// entries ("clipAssets", loaded when the component wakes).
class Animation : public Component {
public:
    std::vector<AnimationClip> clips;
    std::vector<AssetRef> clipAssets;
    // The clip Play() plays; the first clip when empty.
    std::string clip;
    bool playAutomatically = true;

    // Raised with the clip and event names when a clip's event time passes.
    Event<const std::string&, const std::string&> clipEvent;

    // Adds a clip; a clip of the same name is replaced.
    void AddClip(AnimationClip clip);
    const AnimationClip* GetClip(const std::string& name) const;
    // The state of a clip; null for an unknown name.
    AnimationState* GetState(const std::string& name);
    std::vector<std::string> ClipNames() const;

    // Plays the default clip; false when there is none.
    bool Play();
    // Rewinds and plays the named clip, stopping every other; false (and
    // nothing changes) for an unknown name.
    bool Play(const std::string& name);
    void Stop();
    void Stop(const std::string& name);
    bool IsPlaying() const;
    bool IsPlaying(const std::string& name) const;
    // Poses the objects as every playing clip gives at its current time.
    void Sample();

    // Advances the playing clips by `seconds` (the frame update calls it with the frame time).
    void Advance(float seconds);

    std::string TypeName() const override { return "Animation"; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void RebuildStates();
    void Apply(AnimationState& state, float clipTime);
    void FireEvents(AnimationState& state, float from, float to, bool includeFrom);
    float ClipTime(const AnimationState& state, float time) const;

    std::deque<AnimationState> states_;
    bool loadedAssets_ = false;
};

} // namespace engine

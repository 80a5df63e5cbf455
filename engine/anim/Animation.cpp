/*
 * Plays named clips on an object and its children. Each clip in the list has a state with its
 * running time, speed and playing flag, and GetState rebuilds the states when the list no longer
 * matches them. Every frame Update calls Advance, which moves the time on, raises the events
 * passed, folds the time into the clip through ClipTime and lets Apply write the pose. Awake loads
 * the catalog clips before Start may begin playing, so a default clip can come from either source.
 */
#include "engine/anim/Animation.h"

#include "engine/content/ContentCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/world/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// A positive length wins; otherwise the latest time found anywhere in the clip counts. With curve
// keys ending at 1.0 and an event at 1.5, the result is 1.5. Only the last key of a curve is
// looked at, so curve keys must be in time order, whereas frames and events may come in any order.
float AnimationClip::Duration() const {
    if (length > 0) {
        return length;
    }
    float last = 0;
    for (const ClipCurve& c : curves) {
        if (!c.curve.Keys().empty()) {
            last = std::max(last, c.curve.Keys().back().time);
        }
    }
    for (const ClipSpriteTrack& s : sprites) {
        for (const ClipSpriteKey& k : s.frames) {
            last = std::max(last, k.time);
        }
    }
    for (const ClipEvent& e : events) {
        last = std::max(last, e.time);
    }
    return last;
}

// The state keeps the name itself, so RebuildStates can match an old state without following its
// clip pointer, which may no longer be valid.
AnimationState::AnimationState(const AnimationClip& clip) : clip_(&clip), name_(clip.name) {}

const std::string& AnimationState::name() const {
    return name_;
}
float AnimationState::length() const {
    return clip_->Duration();
}

// Not limited to 1: a looping clip of 2 seconds at running time 5 gives 2.5. A clip without length
// gives 0 and avoids a division by zero.
float AnimationState::normalizedTime() const {
    float l = length();
    return l > 0 ? time / l : 0.0f;
}

// Moves the time without posing anything; the next Sample or Advance shows it if the state is
// enabled. Clearing fresh_ means an event exactly at the new time is not raised: at 0.5 of a
// 2-second clip, an event at 1.0 is left out.
void AnimationState::setNormalizedTime(float value) {
    time = value * length();
    lastSampled_ = time;
    fresh_ = false;
}

// A replacement keeps its place in the list, so the first clip, which Play() falls back on, stays
// first. Both paths rebuild the states, because push_back may move every clip.
void Animation::AddClip(AnimationClip added) {
    for (AnimationClip& existing : clips) {
        if (existing.name == added.name) {
            existing = std::move(added);
            RebuildStates();
            return;
        }
    }
    clips.push_back(std::move(added));
    RebuildStates();
}

const AnimationClip* Animation::GetClip(const std::string& name) const {
    for (const AnimationClip& c : clips) {
        if (c.name == name) {
            return &c;
        }
    }
    return nullptr;
}

// States point into `clips`; whenever the list may have moved, they are made
// again, keeping each clip's time, speed and playing flag by name.
void Animation::RebuildStates() {
    // The old states are destroyed when this returns, so pointers obtained from GetState earlier
    // must not be used afterwards.
    std::deque<AnimationState> old = std::move(states_);
    states_.clear();
    for (const AnimationClip& c : clips) {
        AnimationState& state = states_.emplace_back(c);
        for (const AnimationState& o : old) {
            // A clip with no old state of its name keeps the defaults of a new state.
            if (o.name_ == c.name) {
                state.time = o.time;
                state.speed = o.speed;
                state.enabled = o.enabled;
                state.lastSampled_ = o.lastSampled_;
                state.fresh_ = o.fresh_;
                break;
            }
        }
    }
}

// The clip list is public and can change without AddClip, so the count and each clip address are
// compared before any state is handed out. Callers that only want this refresh pass an empty name
// and ignore the result.
AnimationState* Animation::GetState(const std::string& name) {
    bool stale = states_.size() != clips.size();
    for (std::size_t i = 0; !stale && i < clips.size(); ++i) {
        stale = states_[i].clip_ != &clips[i];
    }
    if (stale) {
        RebuildStates();
    }
    for (AnimationState& state : states_) {
        if (state.name() == name) {
            return &state;
        }
    }
    return nullptr;
}

std::vector<std::string> Animation::ClipNames() const {
    std::vector<std::string> names;
    for (const AnimationClip& c : clips) {
        names.push_back(c.name);
    }
    return names;
}

// The fallback applies only when no default name is set. A default name that matches no clip
// returns false instead of playing the first one.
bool Animation::Play() {
    if (!clip.empty()) {
        return Play(clip);
    }
    return !clips.empty() && Play(clips.front().name);
}

bool Animation::Play(const std::string& name) {
    AnimationState* target = GetState(name);
    if (!target) {
        return false;
    }
    for (AnimationState& state : states_) {
        state.enabled = false;
    }
    target->enabled = true;
    target->time = 0;
    target->lastSampled_ = 0;
    // Marks a new start, so the next Advance also raises events at time 0. The call below poses
    // the objects at once but raises nothing.
    target->fresh_ = true;
    Apply(*target, 0);
    return true;
}

// Time and pose stay as they are; only a later Play rewinds.
void Animation::Stop() {
    for (AnimationState& state : states_) {
        state.enabled = false;
    }
}

void Animation::Stop(const std::string& name) {
    if (AnimationState* state = GetState(name)) {
        state->enabled = false;
    }
}

// Being const, this reads the states as they stand and does not refresh them after a change to the
// clip list.
bool Animation::IsPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.enabled; });
}

bool Animation::IsPlaying(const std::string& name) const {
    for (const AnimationState& state : states_) {
        if (state.enabled && state.name() == name) {
            return true;
        }
    }
    return false;
}

void Animation::Sample() {
    GetState(""); // refreshes the states when the clip list changed
    for (AnimationState& state : states_) {
        if (state.enabled) {
            Apply(state, ClipTime(state, state.time));
        }
    }
}

// The time within the clip that a running time shows, by the wrap mode.
float Animation::ClipTime(const AnimationState& state, float time) const {
    const float length = state.length();
    if (length <= 0) {
        return 0;
    }
    switch (state.clip().wrapMode) {
    case ClipWrapMode::Once:
    case ClipWrapMode::Hold:
        return std::clamp(time, 0.0f, length);
    case ClipWrapMode::Loop: {
        // fmod keeps the sign of the time, so a clip running backwards needs the shift: with
        // length 2, a time of -0.5 becomes 1.5.
        float t = std::fmod(time, length);
        return t < 0 ? t + length : t;
    }
    case ClipWrapMode::PingPong: {
        // One full cycle is there and back, twice the length. With length 2, time 3 lies on the
        // way back and shows 4 - 3 = 1.
        float t = std::fmod(time, 2 * length);
        if (t < 0) {
            t += 2 * length;
        }
        return t <= length ? t : 2 * length - t;
    }
    }
    return 0;
}

// Raises the events whose time falls in (from, to] (or [from, to] at a
// start), pass by pass for clips that repeat.
void Animation::FireEvents(AnimationState& state, float from, float to, bool includeFrom) {
    const AnimationClip& c = state.clip();
    if (c.events.empty() || to < from) {
        return;
    }
    // Copied because a handler may change the clip list, and the name is still needed for
    // clipEvent afterwards.
    const std::string clipName = c.name;
    std::vector<const ClipEvent*> due;
    const float length = c.Duration();
    auto collect = [&](float offset, bool backwards) {
        for (const ClipEvent& e : c.events) {
            // Gives the running time at which this pass reaches the event. With length 2 and an
            // event at 0.5, the backward pass starting at 2 meets it at 2 + 1.5 = 3.5, the time
            // that ClipTime folds back to 0.5.
            float at = offset + (backwards ? length - e.time : e.time);
            // Leaving out the start keeps an event on the border between two frames from being
            // raised twice, since the previous range already ended on it.
            if ((at > from || (includeFrom && at == from)) && at <= to) {
                due.push_back(&e);
            }
        }
    };
    if (!c.IsLooping() || length <= 0) {
        collect(0, false);
    } else {
        const float period = length;
        // A long frame can span several passes: with length 2, going from 1.9 to 4.1 visits passes
        // 0, 1 and 2, so an event at 1.0 is still raised for the pass that was skipped over.
        auto first = static_cast<long>(std::floor(from / period));
        auto last = static_cast<long>(std::floor(to / period));
        for (long pass = first; pass <= last; ++pass) {
            bool backwards = c.wrapMode == ClipWrapMode::PingPong && (pass % 2 != 0);
            collect(static_cast<float>(pass) * period, backwards);
        }
    }
    std::stable_sort(due.begin(), due.end(),
                     [](const ClipEvent* a, const ClipEvent* b) { return a->time < b->time; });
    // Handlers may change the clip list: the events were copied by pointer
    // into a list that stays valid only until then, so copy what is raised.
    std::vector<std::pair<std::string, EventList>> raised;
    for (const ClipEvent* e : due) {
        raised.emplace_back(e->name, e->calls);
    }
    // The bound operations of an event run before the listeners of clipEvent hear of it.
    for (auto& [eventName, calls] : raised) {
        calls.Invoke();
        clipEvent.Invoke(clipName, eventName);
    }
}

void Animation::Advance(float seconds) {
    GetState("");
    // Collect first: an event handler may play another clip.
    std::vector<AnimationState*> playing;
    for (AnimationState& state : states_) {
        if (state.enabled) {
            playing.push_back(&state);
        }
    }
    for (AnimationState* state : playing) {
        // An event handler of an earlier clip in this loop may have stopped this one.
        if (!state->enabled) {
            continue;
        }
        const ClipWrapMode mode = state->clip().wrapMode;
        const float length = state->length();
        const float from = state->time;
        // Read and cleared together, so the start time itself counts only in the first advance
        // after Play.
        const bool includeFrom = state->fresh_;
        state->fresh_ = false;
        // The time of a repeating clip is not wrapped here. It keeps growing, which is how
        // FireEvents can tell the passes apart, and ClipTime folds it for the pose.
        state->time += seconds * state->speed;
        float to = state->time;
        bool ends = false;
        // A Once clip of length 1 going from 0.9 to 1.1 is cut to 1 and ends. Hold is cut the same
        // way but goes on playing. A clip without length ends at once in any mode but Hold, even a
        // looping one.
        if (mode == ClipWrapMode::Once || mode == ClipWrapMode::Hold || length <= 0) {
            if (state->speed >= 0 && to >= length) {
                to = length;
                ends = mode == ClipWrapMode::Once || (length <= 0 && mode != ClipWrapMode::Hold);
            } else if (state->speed < 0 && to <= 0) {
                to = 0;
                ends = mode == ClipWrapMode::Once;
            }
            // Without this clamp the time of a held clip would run on past its end. Held at the
            // length, the next range starts and stops there, so an event at the end is not raised
            // again.
            if (mode == ClipWrapMode::Hold) {
                state->time = std::clamp(state->time, 0.0f, std::max(length, 0.0f));
            }
        }
        // Events are raised only when running forwards; a negative speed poses the objects
        // silently. For a clip that does not repeat, the start is limited to the length, so a time
        // set beyond the end does not turn the range around.
        if (state->speed >= 0) {
            const bool repeats = state->clip().IsLooping() && length > 0;
            FireEvents(*state, repeats ? from : std::min(from, std::max(length, 0.0f)), to, includeFrom);
        }
        if (!state->enabled) {
            continue; // an event stopped or restarted it
        }
        Apply(*state, ClipTime(*state, to));
        state->lastSampled_ = to;
        // Done after Apply, so the final pose is shown before the clip stops and its time rests
        // exactly on the end.
        if (ends) {
            state->time = to;
            state->enabled = false;
        }
    }
}

namespace {

// Returns null when FindChild has no match, and Apply then skips that curve or track.
GameObject* Target(GameObject& root, const std::string& path) {
    if (path.empty() || path == ".") {
        return &root;
    }
    return root.FindChild(path);
}

// Any other axis letter leaves the vector unchanged.
void SetAxis(Vec3& v, char axis, float value) {
    if (axis == 'x') {
        v.x = value;
    } else if (axis == 'y') {
        v.y = value;
    } else if (axis == 'z') {
        v.z = value;
    }
}

void ApplyProperty(GameObject& object, const std::string& property, float value) {
    // Splits "rotation.z" into the group "rotation" and the axis 'z', of which only the first
    // character after the dot is read. A name without a dot, such as "active", is all group and
    // has no axis.
    auto dot = property.find('.');
    std::string_view group = std::string_view(property).substr(0, dot);
    char axis = dot != std::string::npos && dot + 1 < property.size() ? property[dot + 1] : '\0';
    Transform& t = object.transform();
    if (group == "position") {
        // The whole vector is read, changed in one axis and written back, so separate curves can
        // drive x, y and z of one object.
        Vec3 p = t.localPosition();
        SetAxis(p, axis, value);
        t.setLocalPosition(p);
    } else if (group == "rotation") {
        Vec3 e = t.localEulerAngles();
        SetAxis(e, axis, value);
        t.setLocalEulerAngles(e);
    } else if (group == "scale") {
        Vec3 s = t.localScale();
        SetAxis(s, axis, value);
        t.setLocalScale(s);
    } else if (group == "color") {
        Color* colour = nullptr;
        // A SpriteRenderer takes precedence when the object has a Graphic too.
        if (auto* sprite = object.GetComponent<SpriteRenderer>()) {
            colour = &sprite->color;
        } else if (auto* graphic = object.GetComponent<Graphic>()) {
            colour = &graphic->color;
        }
        if (colour) {
            if (axis == 'r') {
                colour->r = value;
            } else if (axis == 'g') {
                colour->g = value;
            } else if (axis == 'b') {
                colour->b = value;
            } else if (axis == 'a') {
                colour->a = value;
            }
        }
    } else if (group == "active") {
        bool active = value > 0.5f;
        // A curve held at one value does not call SetActive again on each frame.
        if (object.activeSelf() != active) {
            object.SetActive(active);
        }
    }
}

} // namespace

void Animation::Apply(AnimationState& state, float clipTime) {
    GameObject* root = gameObject();
    if (!root) {
        return;
    }
    const AnimationClip& c = state.clip();
    // Curves are applied in list order, so of two curves on the same property the later one wins.
    for (const ClipCurve& curve : c.curves) {
        if (GameObject* target = Target(*root, curve.path)) {
            ApplyProperty(*target, curve.property, curve.curve.Evaluate(clipTime));
        }
    }
    for (const ClipSpriteTrack& track : c.sprites) {
        const ClipSpriteKey* shown = nullptr;
        for (const ClipSpriteKey& key : track.frames) {
            // Picks the latest frame not after the clip time, whatever order the frames are in;
            // with frames at 0 and 0.5, time 0.7 shows the second. Of frames with equal times the
            // later in the list wins.
            if (key.time <= clipTime && (!shown || key.time >= shown->time)) {
                shown = &key;
            }
        }
        // Before the first frame of a track the current sprite is left alone.
        if (!shown) {
            continue;
        }
        GameObject* target = Target(*root, track.path);
        if (!target) {
            continue;
        }
        auto sprite = SpriteLibrary::Find(shown->sprite);
        if (auto* renderer = target->GetComponent<SpriteRenderer>()) {
            renderer->sprite = sprite;
        } else if (auto* image = target->GetComponent<Image>()) {
            image->setSprite(sprite);
        }
    }
}

void Animation::Awake() {
    // Guards against loading the assets a second time if Awake runs again.
    if (!loadedAssets_) {
        loadedAssets_ = true;
        for (const AssetRef& ref : clipAssets) {
            if (ref.empty()) {
                continue;
            }
            auto& catalog = ContentCatalog::Instance();
            AssetHandle handle = catalog.LoadText(ref.key);
            // Blocks until the entry has loaded, so its clip is in the list before Start looks for
            // one to play.
            handle->WaitForCompletion();
            // Text and error are taken out before the release, because the handle is not used
            // after it.
            std::string text = handle->Succeeded() ? handle->Text() : std::string();
            std::string error = handle->Succeeded() ? std::string() : handle->Error();
            catalog.Release(handle);
            if (error.empty()) {
                auto read = json::FromString<AnimationClip>(text);
                if (!read.Ok()) {
                    error = read.error;
                } else if (!read.value) {
                    error = "the document holds no clip";
                } else {
                    // A loaded clip replaces one of the same name from the template. An entry that
                    // fails is logged below instead, and the loop goes on to the next.
                    AddClip(std::move(*read.value));
                    continue;
                }
            }
            Log::Error("Animation on " + gameObject()->Path() + ": clip '" + ref.key +
                       "' could not be read: " + error);
        }
    }
    // Needed even when no assets are named, so that clips from template data have states from the
    // start.
    RebuildStates();
}

void Animation::Start() {
    if (playAutomatically) {
        Play();
    }
}

void Animation::Update() {
    Advance(Time::deltaTime());
}

} // namespace engine

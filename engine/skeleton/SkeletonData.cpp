/*
 * Reads a skeleton from a JSON document, checks it, and answers lookups by name, mix times and
 * easing. Parse walks the top level first and sets attachments, animations and mixes aside, then
 * reads those in that order, because each step looks up names from the ones before. Names of bones
 * and slots become indices into the lists, so the lists must keep their order afterwards. The
 * readers share one context that records a failure with its place in the document, and a failure
 * anywhere makes the whole parse return null.
 */
#include "engine/skeleton/SkeletonData.h"

#include "engine/templates/TemplateCodecs.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The x of a cubic Bézier from (0, 0) to (1, 1) at parameter s, for control values a and b.
float Cubic(float a, float b, float s) {
    // The end points 0 and 1 are built in: the first adds nothing and the last gives s * s * s.
    // The same formula gives y from the y control values. For a = 0.25, b = 0.75, s = 0.5 it gives
    // 0.09375 + 0.28125 + 0.125 = 0.5.
    const float r = 1 - s;
    return 3 * r * r * s * a + 3 * r * s * s * b + s * s * s;
}

} // namespace

// Maps linear progress p (0..1) to eased progress. A Bézier gives x and y as functions of s, so
// the s whose x equals p must be found before y can be computed.
float SkeletonCurve::Apply(float p) const {
    switch (kind) {
    case Kind::Linear:
        return p;
    case Kind::Stepped:
        // Progress stays at 0 whatever p is, so blending by it holds the starting value.
        return 0;
    case Kind::Bezier: {
        // x(s) rises monotonically for control x in [0, 1]; bisection finds s.
        float lo = 0, hi = 1, s = p;
        // Each round halves the range holding s; 24 rounds leave about 0.00000006, near the
        // precision of a float, so no tolerance test is needed.
        for (int i = 0; i < 24; ++i) {
            s = (lo + hi) / 2;
            if (Cubic(cx1, cx2, s) < p) {
                lo = s;
            } else {
                hi = s;
            }
        }
        // The y controls may lie outside 0..1, so the result can overshoot: with both at 1.5 and s
        // = 0.5 it is 1.25.
        return Cubic(cy1, cy2, s);
    }
    }
    return p;
}

namespace {

using json::Json;
using json::PathScope;
using json::ReadContext;

// Typed readers over one shared context, which must outlive the reader. Each returns false once
// the failure has been recorded, so callers just pass false up without adding a message of their
// own.
class Reader {
public:
    explicit Reader(ReadContext& ctx) : ctx_(ctx) {}

    bool Number(const Json& in, float& out) {
        if (!in.is_number()) {
            return ctx_.Fail("expected a number, got " + json::DescribeValue(in));
        }
        out = in.get<float>();
        return true;
    }
    bool Text(const Json& in, std::string& out) {
        // Null reads as the empty string, so a document can write null for "none", as in an
        // attachment key that shows nothing.
        if (in.is_null()) {
            out.clear();
            return true;
        }
        if (!in.is_string()) {
            return ctx_.Fail("expected a string, got " + json::DescribeValue(in));
        }
        out = in.get<std::string>();
        return true;
    }
    bool Colour(const Json& in, Color& out) {
        json::FieldOptions options;
        return json::ReadValue(out, in, options, ctx_);
    }
    bool Object(const Json& in) {
        return in.is_object() || ctx_.Fail("expected an object, got " + json::DescribeValue(in));
    }
    bool Array(const Json& in) {
        return in.is_array() || ctx_.Fail("expected an array, got " + json::DescribeValue(in));
    }
    // Reads the members of an object, handing each to `member`; unknown names fail.
    template <class F> bool Members(const Json& in, F member) {
        if (!Object(in)) {
            return false;
        }
        for (const auto& [name, value] : in.items()) {
            // Adds the member's name to the path while its value is read, so a failure deeper down
            // carries its place.
            PathScope scope(ctx_.path, name);
            // `member` returns 1 when it read the value, 0 when it does not know the name and -1
            // when reading failed. Keeping the last two apart stops "unknown member" from being
            // reported over the real reason.
            int result = member(name, value);
            if (result < 0) {
                return false;
            }
            if (result == 0) {
                return ctx_.Fail("unknown member \"" + name + "\"");
            }
        }
        return true;
    }
    template <class F> bool Items(const Json& in, F item) {
        if (!Array(in)) {
            return false;
        }
        // Stops at the first item that fails, with that item's index in the path.
        for (std::size_t i = 0; i < in.size(); ++i) {
            PathScope scope(ctx_.path, i);
            if (!item(in[i])) {
                return false;
            }
        }
        return true;
    }
    bool Curve(const Json& in, SkeletonCurve& out) {
        if (in.is_string()) {
            const auto& name = in.get_ref<const Json::string_t&>();
            if (name == "linear") {
                out.kind = SkeletonCurve::Kind::Linear;
                return true;
            }
            if (name == "stepped") {
                out.kind = SkeletonCurve::Kind::Stepped;
                return true;
            }
            return ctx_.Fail("expected \"linear\", \"stepped\" or [cx1, cy1, cx2, cy2], got " +
                             json::DescribeValue(in));
        }
        if (!in.is_array() || in.size() != 4) {
            return ctx_.Fail("expected \"linear\", \"stepped\" or [cx1, cy1, cx2, cy2], got " +
                             json::DescribeValue(in));
        }
        out.kind = SkeletonCurve::Kind::Bezier;
        // The array alternates x and y for the two control points, so the order of these pointers
        // is the document's format.
        float* values[4] = {&out.cx1, &out.cy1, &out.cx2, &out.cy2};
        for (std::size_t i = 0; i < 4; ++i) {
            PathScope scope(ctx_.path, i);
            if (!Number(in[i], *values[i])) {
                return false;
            }
        }
        // Keeps x from turning back along the curve, which the bisection in SkeletonCurve::Apply
        // needs; a cx1 of 1.4 becomes 1. The y values are left alone so that a curve may
        // overshoot.
        out.cx1 = std::clamp(out.cx1, 0.0f, 1.0f);
        out.cx2 = std::clamp(out.cx2, 0.0f, 1.0f);
        return true;
    }
    // Key times must not go backwards.
    bool Ordered(float previous, float time) {
        // Equal times pass, so two keys at one time can make a jump.
        return time >= previous || ctx_.Fail("key times must not decrease");
    }
    bool Fail(const std::string& message) { return ctx_.Fail(message); }

private:
    ReadContext& ctx_;
};

// Takes the last key as the latest, which holds because ReadTimeline refuses decreasing times. An
// empty list gives 0, so a timeline's first key cannot have a negative time.
template <class Key> float LastTime(const std::vector<Key>& keys) {
    return keys.empty() ? 0.0f : keys.back().time;
}

// 1 for a member read, -1 for one that was not (the reader has said why).
int Read(bool ok) {
    return ok ? 1 : -1;
}

// Reads one timeline, a list of keys in time order. Each key's "time" and, for keys that ease,
// its "curve" are read here; `member` reads the others (1 read, -1 failed, 0 not one of its).
template <class Key, class Member>
bool ReadTimeline(Reader& r, const Json& keys, std::vector<Key>& timeline, const Key& blank, Member member) {
    return r.Items(keys, [&](const Json& item) {
        // Each key starts from `blank`, so a member left out takes the default and not the
        // previous key's value.
        Key key = blank;
        const bool read = r.Members(item, [&](const std::string& name, const Json& value) -> int {
            if (name == "time") {
                return Read(r.Number(value, key.time));
            }
            // Compiled just for key types that have a curve. For others "curve" goes on to
            // `member`, and fails as unknown when that returns 0.
            if constexpr (requires { key.curve; }) {
                if (name == "curve") {
                    return Read(r.Curve(value, key.curve));
                }
            }
            return member(key, name, value);
        });
        // Checked after the whole key is read, since "time" may stand anywhere among its members.
        if (!read || !r.Ordered(LastTime(timeline), key.time)) {
            return false;
        }
        timeline.push_back(std::move(key));
        return true;
    });
}

// An animation's "bones": each bone's rotate, translate and scale timelines.
bool ReadBoneTimelines(Reader& r, const SkeletonData& data, const Json& bones,
                       std::vector<SkeletonBoneTimeline>& out) {
    return r.Members(bones, [&](const std::string& boneName, const Json& timelines) -> int {
        SkeletonBoneTimeline t;
        // Stores the bone's index instead of its name, so the bones must already be complete.
        t.bone = data.FindBone(boneName);
        if (t.bone < 0) {
            r.Fail("no bone is named \"" + boneName + "\"");
            return -1;
        }
        const bool read = r.Members(timelines, [&](const std::string& kind, const Json& keys) -> int {
            if (kind == "rotate") {
                return Read(
                    ReadTimeline(r, keys, t.rotate, SkeletonFloatKey{},
                                 [&](SkeletonFloatKey& key, const std::string& name, const Json& value) {
                                     return name == "angle" ? Read(r.Number(value, key.value)) : 0;
                                 }));
            }
            if (kind == "translate" || kind == "scale") {
                const bool scale = kind == "scale";
                SkeletonVec2Key blank;
                // Scale keys start at 1 on both axes, so a key giving just x = 2 means (2, 1) and
                // does not flatten the other axis.
                if (scale) {
                    blank.value = {1, 1};
                }
                return Read(
                    ReadTimeline(r, keys, scale ? t.scale : t.translate, blank,
                                 [&](SkeletonVec2Key& key, const std::string& name, const Json& value) {
                                     if (name == "x") {
                                         return Read(r.Number(value, key.value.x));
                                     }
                                     if (name == "y") {
                                         return Read(r.Number(value, key.value.y));
                                     }
                                     return 0;
                                 }));
            }
            return 0;
        });
        // Pushed even after a failed read; that has no effect, as Parse then drops all the data.
        out.push_back(std::move(t));
        return Read(read);
    });
}

// An animation's "slots": each slot's color and attachment timelines.
bool ReadSlotTimelines(Reader& r, const SkeletonData& data, const Json& slots,
                       std::vector<SkeletonSlotTimeline>& out) {
    return r.Members(slots, [&](const std::string& slotName, const Json& timelines) -> int {
        SkeletonSlotTimeline t;
        // Like bones, slots are resolved to indices here, and an unknown name ends the parse with
        // its own message.
        t.slot = data.FindSlot(slotName);
        if (t.slot < 0) {
            r.Fail("no slot is named \"" + slotName + "\"");
            return -1;
        }
        const bool read = r.Members(timelines, [&](const std::string& kind, const Json& keys) -> int {
            if (kind == "color") {
                return Read(
                    ReadTimeline(r, keys, t.color, SkeletonColorKey{},
                                 [&](SkeletonColorKey& key, const std::string& name, const Json& value) {
                                     return name == "color" ? Read(r.Colour(value, key.color)) : 0;
                                 }));
            }
            if (kind == "attachment") {
                return Read(
                    ReadTimeline(r, keys, t.attachment, SkeletonAttachmentKey{},
                                 [&](SkeletonAttachmentKey& key, const std::string& name, const Json& value) {
                                     if (name != "name") {
                                         return 0;
                                     }
                                     if (!r.Text(value, key.attachment)) {
                                         return -1;
                                     }
                                     // An empty name needs no lookup and means that nothing is
                                     // shown. Others must be in the attachment list, which is why
                                     // Parse reads attachments before animations.
                                     if (!key.attachment.empty() && data.FindAttachment(key.attachment) < 0) {
                                         r.Fail("the attachment \"" + key.attachment + "\" is not listed");
                                         return -1;
                                     }
                                     return 1;
                                 }));
            }
            return 0;
        });
        out.push_back(std::move(t));
        return Read(read);
    });
}

} // namespace

// Returns the complete skeleton, or null with the reason in `error`. On success `error` is left as
// it was.
std::shared_ptr<SkeletonData> SkeletonData::Parse(const json::Json& document, std::string& error) {
    auto data = std::make_shared<SkeletonData>();
    ReadContext ctx;
    Reader r(ctx);
    std::string format;
    float version = 0;
    const Json* animations = nullptr;
    const Json* mixes = nullptr;
    const Json* attachments = nullptr;
    bool ok = r.Members(document, [&](const std::string& name, const Json& value) -> int {
        if (name == "format") {
            return Read(r.Text(value, format));
        }
        if (name == "version") {
            return Read(r.Number(value, version));
        }
        if (name == "sheet") {
            return Read(r.Text(value, data->sheet));
        }
        if (name == "defaultMix") {
            return Read(r.Number(value, data->defaultMix));
        }
        if (name == "bones") {
            return Read(r.Items(value, [&](const Json& item) {
                SkeletonBoneData bone;
                bool read = r.Members(item, [&](const std::string& m, const Json& v) -> int {
                    if (m == "name") {
                        return Read(r.Text(v, bone.name));
                    }
                    if (m == "parent") {
                        std::string parent;
                        if (!r.Text(v, parent)) {
                            return -1;
                        }
                        if (!parent.empty()) {
                            // Finds just the bones already read, so a parent has a lower index
                            // than its children. That rules out cycles and a bone being its own
                            // parent, and lets code walk the list once with parents first.
                            bone.parent = data->FindBone(parent);
                            if (bone.parent < 0) {
                                r.Fail("the parent \"" + parent + "\" is not a bone listed before this one");
                                return -1;
                            }
                        }
                        return 1;
                    }
                    // Pairs pointers and names by position; a new member must go into both arrays
                    // at the same place, and the loop's count must grow with them.
                    float* numbers[] = {&bone.x,      &bone.y,      &bone.rotation,
                                        &bone.scaleX, &bone.scaleY, &bone.length};
                    const char* names[] = {"x", "y", "rotation", "scaleX", "scaleY", "length"};
                    for (int i = 0; i < 6; ++i) {
                        if (m == names[i]) {
                            return Read(r.Number(v, *numbers[i]));
                        }
                    }
                    return 0;
                });
                // Tested together with `read`, so a bone that already failed keeps its first
                // message.
                if (read && bone.name.empty()) {
                    return r.Fail("a bone needs a name");
                }
                // Names must be unique, because FindBone returns the first match and a second bone
                // of that name could not be reached.
                if (read && data->FindBone(bone.name) >= 0) {
                    return r.Fail("the bone \"" + bone.name + "\" is listed twice");
                }
                if (read) {
                    data->bones.push_back(std::move(bone));
                }
                return read;
            }));
        }
        if (name == "slots") {
            return Read(r.Items(value, [&](const Json& item) {
                SkeletonSlotData slot;
                std::string bone;
                bool read = r.Members(item, [&](const std::string& m, const Json& v) -> int {
                    if (m == "name") {
                        return Read(r.Text(v, slot.name));
                    }
                    if (m == "bone") {
                        return Read(r.Text(v, bone));
                    }
                    if (m == "color") {
                        return Read(r.Colour(v, slot.color));
                    }
                    if (m == "attachment") {
                        return Read(r.Text(v, slot.attachment));
                    }
                    return 0;
                });
                if (!read) {
                    return false;
                }
                // Looked up after all members, as "bone" may come at any place in the slot. A slot
                // without one looks up the empty name, which no bone can have, and so fails. The
                // bones must have been read before the slots.
                slot.bone = data->FindBone(bone);
                if (slot.bone < 0) {
                    return r.Fail("the slot \"" + slot.name + "\" names no known bone \"" + bone + "\"");
                }
                data->slots.push_back(std::move(slot));
                return true;
            }));
        }
        if (name == "attachments") {
            // Kept as a pointer into `document`, which outlives this call, and read further down
            // once the names it depends on are known.
            attachments = &value;
            return 1;
        }
        if (name == "animations") {
            animations = &value;
            return 1;
        }
        if (name == "mix") {
            mixes = &value;
            return 1;
        }
        return 0;
    });
    // Checked after the walk, so a document that leaves the format or version out fails here too:
    // they start as an empty string and 0.
    if (ok && format != "marivel-skeleton") {
        ok = ctx.Fail("\"format\" must be \"marivel-skeleton\"");
    }
    if (ok && version != 1) {
        ok = ctx.Fail("only version 1 is known");
    }
    if (ok && attachments) {
        // The walk over the top level has ended, so the member's name is put back on the path by
        // hand for messages.
        PathScope scope(ctx.path, "attachments");
        ok = r.Items(*attachments, [&](const Json& item) {
            SkeletonAttachmentData a;
            bool read = r.Members(item, [&](const std::string& m, const Json& v) -> int {
                if (m == "name") {
                    return Read(r.Text(v, a.name));
                }
                if (m == "region") {
                    if (!v.is_array() || v.size() != 4) {
                        r.Fail("expected [x, y, width, height] in sheet pixels");
                        return -1;
                    }
                    float* parts[] = {&a.region.x, &a.region.y, &a.region.width, &a.region.height};
                    for (std::size_t i = 0; i < 4; ++i) {
                        PathScope index(ctx.path, i);
                        if (!r.Number(v[i], *parts[i])) {
                            return -1;
                        }
                    }
                    return 1;
                }
                // As for bones, the two arrays match by position and share the loop's count.
                float* numbers[] = {&a.x, &a.y, &a.rotation, &a.width, &a.height};
                const char* names[] = {"x", "y", "rotation", "width", "height"};
                for (int i = 0; i < 5; ++i) {
                    if (m == names[i]) {
                        return Read(r.Number(v, *numbers[i]));
                    }
                }
                return 0;
            });
            if (!read) {
                return false;
            }
            // Without a size the attachment is drawn at its region's size: a region of 64 by 32
            // gives 64 by 32. Giving one side alone switches this off, and the other side stays 0.
            if (a.width == 0 && a.height == 0) {
                a.width = a.region.width;
                a.height = a.region.height;
            }
            data->attachments.push_back(std::move(a));
            return true;
        });
    }
    if (ok) {
        // Slots were read before the attachments, so the attachment each slot shows at the start
        // can be checked no earlier than here.
        for (std::size_t i = 0; ok && i < data->slots.size(); ++i) {
            const std::string& shown = data->slots[i].attachment;
            if (!shown.empty() && data->FindAttachment(shown) < 0) {
                PathScope slots(ctx.path, "slots");
                PathScope index(ctx.path, i);
                ok = ctx.Fail("the attachment \"" + shown + "\" is not listed");
            }
        }
    }
    if (ok && animations) {
        PathScope scope(ctx.path, "animations");
        ok = r.Items(*animations, [&](const Json& item) {
            SkeletonAnimationData anim;
            // Records that the member was there, so that a written duration of 0 is not taken for
            // a missing one.
            bool hasDuration = false;
            bool read = r.Members(item, [&](const std::string& m, const Json& v) -> int {
                if (m == "name") {
                    return Read(r.Text(v, anim.name));
                }
                if (m == "duration") {
                    hasDuration = true;
                    return Read(r.Number(v, anim.duration));
                }
                if (m == "bones") {
                    return Read(ReadBoneTimelines(r, *data, v, anim.bones));
                }
                if (m == "slots") {
                    return Read(ReadSlotTimelines(r, *data, v, anim.slots));
                }
                if (m == "events") {
                    return Read(r.Items(v, [&](const Json& e) {
                        SkeletonEventKey key;
                        bool got = r.Members(e, [&](const std::string& em, const Json& ev) -> int {
                            if (em == "time") {
                                return Read(r.Number(ev, key.time));
                            }
                            if (em == "name") {
                                return Read(r.Text(ev, key.name));
                            }
                            if (em == "number") {
                                float n = 0;
                                if (!r.Number(ev, n)) {
                                    return -1;
                                }
                                key.number = n;
                                return 1;
                            }
                            if (em == "text") {
                                return Read(r.Text(ev, key.text));
                            }
                            return 0;
                        });
                        anim.events.push_back(std::move(key));
                        return got;
                    }));
                }
                return 0;
            });
            if (!read) {
                return false;
            }
            if (anim.name.empty()) {
                return r.Fail("an animation needs a name");
            }
            // Tracks and mixes refer to animations by name, so a second one of the same name would
            // be unreachable.
            if (data->FindAnimation(anim.name)) {
                return r.Fail("the animation \"" + anim.name + "\" is listed twice");
            }
            // Events may be listed in any order, unlike timeline keys. The stable sort keeps
            // events at the same time in the document's order, the order in which playback raises
            // them.
            std::stable_sort(
                anim.events.begin(), anim.events.end(),
                [](const SkeletonEventKey& a, const SkeletonEventKey& b) { return a.time < b.time; });
            // Without a written duration the animation ends at its latest key or event: rotation
            // up to 0.8 and an event at 1.2 give 1.2. With no keys at all it is 0.
            if (!hasDuration) {
                float last = 0;
                for (const auto& t : anim.bones) {
                    last = std::max({last, LastTime(t.rotate), LastTime(t.translate), LastTime(t.scale)});
                }
                for (const auto& t : anim.slots) {
                    last = std::max({last, LastTime(t.color), LastTime(t.attachment)});
                }
                for (const auto& e : anim.events) {
                    last = std::max(last, e.time);
                }
                anim.duration = last;
            }
            data->animations.push_back(std::move(anim));
            return true;
        });
    }
    if (ok && mixes) {
        PathScope scope(ctx.path, "mix");
        ok = r.Items(*mixes, [&](const Json& item) {
            std::string from, to;
            float duration = 0;
            bool read = r.Members(item, [&](const std::string& m, const Json& v) -> int {
                if (m == "from") {
                    return Read(r.Text(v, from));
                }
                if (m == "to") {
                    return Read(r.Text(v, to));
                }
                if (m == "duration") {
                    return Read(r.Number(v, duration));
                }
                return 0;
            });
            if (!read) {
                return false;
            }
            // Both names must exist, so a misspelt mix fails the parse instead of being ignored.
            if (!data->FindAnimation(from) || !data->FindAnimation(to)) {
                return r.Fail("a mix names an animation that is not listed");
            }
            // A negative duration becomes 0, which makes the change immediate. That differs from
            // listing no mix, where defaultMix applies.
            data->SetMix(from, to, std::max(duration, 0.0f));
            return true;
        });
    }
    // The partly filled skeleton is released here, so callers get either a fully checked one or
    // null.
    if (!ok) {
        error = ctx.error;
        return nullptr;
    }
    return data;
}

// Returns a pointer into the animations list, or null for an unknown name. The pointer holds as
// long as the list is not changed.
const SkeletonAnimationData* SkeletonData::FindAnimation(const std::string& name) const {
    for (const auto& a : animations) {
        if (a.name == name) {
            return &a;
        }
    }
    return nullptr;
}

// Returns the index in the list, or -1. While Parse is still reading bones it sees just those
// added so far, which the parent check relies on.
int SkeletonData::FindBone(const std::string& name) const {
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Returns -1 for an unknown name; among slots of the same name the first one is found.
int SkeletonData::FindSlot(const std::string& name) const {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Returns -1 for an unknown name, the empty one included unless an attachment is listed without a
// name. Callers therefore test for an empty name first.
int SkeletonData::FindAttachment(const std::string& name) const {
    for (std::size_t i = 0; i < attachments.size(); ++i) {
        if (attachments[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::vector<std::string> SkeletonData::AnimationNames() const {
    std::vector<std::string> names;
    for (const auto& a : animations) {
        names.push_back(a.name);
    }
    return names;
}

float SkeletonData::MixDuration(const std::string& from, const std::string& to) const {
    // The pair has a direction: a mix from "walk" to "run" says nothing about "run" to "walk",
    // which uses defaultMix unless it is listed too.
    auto it = mixes_.find({from, to});
    return it != mixes_.end() ? it->second : defaultMix;
}

} // namespace engine

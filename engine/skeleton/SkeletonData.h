#pragma once

// The parsed form of a skeleton document (docs/skeleton-format.md): bones,
// slots, attachments on a sprite sheet, named animations with their keys and
// events, and the mix durations between pairs of animations. Parsed once per
// catalog key and shared by every skeleton that shows it (SkeletonDataCache).

#include "engine/core/Math.h"
#include "engine/json/Json.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// How a key moves to the next one.
struct SkeletonCurve {
    enum class Kind { Linear, Stepped, Bezier };
    Kind kind = Kind::Linear;
    // Bézier control points in the unit square from this key (0, 0) to the next (1, 1).
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

    // The fraction of the way to the next key at a fraction `p` of the time.
    float Apply(float p) const;
};

struct SkeletonFloatKey {
    float time = 0;
    float value = 0;
    SkeletonCurve curve;
};

struct SkeletonVec2Key {
    float time = 0;
    Vec2 value;
    SkeletonCurve curve;
};

struct SkeletonColorKey {
    float time = 0;
    Color color;
    SkeletonCurve curve;
};

struct SkeletonAttachmentKey {
    float time = 0;
    std::string attachment; // empty hides the slot
};

struct SkeletonEventKey {
    float time = 0;
    std::string name;
    std::optional<float> number;
    std::string text;
};

// Keys relative to the bone's setup pose: rotation adds degrees, translation
// adds units, scale multiplies.
struct SkeletonBoneTimeline {
    int bone = -1;
    std::vector<SkeletonFloatKey> rotate;
    std::vector<SkeletonVec2Key> translate;
    std::vector<SkeletonVec2Key> scale;
};

struct SkeletonSlotTimeline {
    int slot = -1;
    std::vector<SkeletonColorKey> color;
    std::vector<SkeletonAttachmentKey> attachment;
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 0;
    std::vector<SkeletonBoneTimeline> bones;
    std::vector<SkeletonSlotTimeline> slots;
    std::vector<SkeletonEventKey> events; // sorted by time
};

struct SkeletonBoneData {
    std::string name;
    int parent = -1; // always before the bone itself
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;
};

struct SkeletonSlotData {
    std::string name;
    int bone = 0;
    Color color = Color::White();
    std::string attachment; // shown at rest; empty for none
};

// A region of the sheet placed in its bone's space: centred at (x, y),
// turned by rotation degrees, drawn width by height units.
struct SkeletonAttachmentData {
    std::string name;
    SpriteRect region;
    float x = 0, y = 0, rotation = 0, width = 0, height = 0;
};

class SkeletonData {
public:
    std::string sheet; // catalog key of the sprite sheet's picture
    std::shared_ptr<Texture> texture;
    std::vector<SkeletonBoneData> bones;
    std::vector<SkeletonSlotData> slots;
    std::vector<SkeletonAttachmentData> attachments;
    std::vector<SkeletonAnimationData> animations; // document order
    float defaultMix = 0;

    // Reads a document; on a problem returns null and names its place in
    // `error` ("$.animations[1].bones.arm.rotate[0].time: expected a number").
    static std::shared_ptr<SkeletonData> Parse(const json::Json& document, std::string& error);

    const SkeletonAnimationData* FindAnimation(const std::string& name) const;
    int FindBone(const std::string& name) const;
    int FindSlot(const std::string& name) const;
    int FindAttachment(const std::string& name) const;
    std::vector<std::string> AnimationNames() const;
    // The mix duration from one animation to another (the default when the pair is not listed).
    float MixDuration(const std::string& from, const std::string& to) const;
    void SetMix(const std::string& from, const std::string& to, float seconds) {
        mixes_[{from, to}] = seconds;
    }

private:
    std::map<std::pair<std::string, std::string>, float> mixes_;
};

} // namespace engine

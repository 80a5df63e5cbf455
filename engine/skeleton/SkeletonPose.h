#pragma once

#include "engine/core/Math.h"
#include "engine/skeleton/SkeletonData.h"

#include <memory>
#include <vector>

namespace engine {

// A 2D affine map: x' = a x + b y + tx, y' = c x + d y + ty.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 FromTRS(float x, float y, float degrees, float scaleX, float scaleY);
    Affine2 operator*(const Affine2& o) const;
    Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
};

// One skeleton's current pose over shared data: each bone's local values and
// world map, each slot's colour and shown attachment.
class SkeletonPose {
public:
    struct Bone {
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
        Affine2 world;
    };
    struct Slot {
        Color color = Color::White();
        int attachment = -1;
    };

    explicit SkeletonPose(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    const std::vector<Slot>& slots() const { return slots_; }

    void SetToSetupPose();
    // Poses by an animation at a time, blended over the current pose by alpha (0..1).
    void Apply(const SkeletonAnimationData& animation, float time, float alpha);
    void UpdateWorldTransform();

    // The four corners of a slot's attachment in skeleton space; false when it shows none.
    bool AttachmentCorners(std::size_t slot, Vec2 (&corners)[4]) const;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
};

} // namespace engine

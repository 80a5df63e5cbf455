/*
 * Holds a skeleton's bones and slots as they stand at one moment and turns them into attachment
 * corners. A pose starts from the setup values, animations are blended over it one after another,
 * and a last pass combines each bone with its parent. That pass has to follow the changes, since
 * corners are computed from the stored world transforms and not from the local values.
 */
#include "engine/skeleton/SkeletonPose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

// Scales first, then turns, then moves: with 90 degrees, scaleX 2 and position (5, 0), the point
// (1, 0) lands on (5, 2).
Affine2 Affine2::FromTRS(float x, float y, float degrees, float scaleX, float scaleY) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs * scaleX, -sn * scaleY, sn * scaleX, cs * scaleY, x, y};
}

// The right-hand transform acts first, so parent * local carries a point from the bone's space
// through the parent's.
Affine2 Affine2::operator*(const Affine2& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d,        c * o.a + d * o.c,
            c * o.b + d * o.d, a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
}

// The data must not be null. Bones and slots are sized once here and share their indexes with the
// data's lists.
SkeletonPose::SkeletonPose(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    bones_.resize(data_->bones.size());
    slots_.resize(data_->slots.size());
    SetToSetupPose();
    UpdateWorldTransform();
}

// Resets local values only; world transforms stay as they were until UpdateWorldTransform runs.
void SkeletonPose::SetToSetupPose() {
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const SkeletonBoneData& b = data_->bones[i];
        bones_[i].x = b.x;
        bones_[i].y = b.y;
        bones_[i].rotation = b.rotation;
        bones_[i].scaleX = b.scaleX;
        bones_[i].scaleY = b.scaleY;
    }
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const SkeletonSlotData& s = data_->slots[i];
        slots_[i].color = s.color;
        slots_[i].attachment = s.attachment.empty() ? -1 : data_->FindAttachment(s.attachment);
    }
}

namespace {

// The index of the last key at or before `time`; -1 before the first.
template <class Key> int KeyAt(const std::vector<Key>& keys, float time) {
    // Keys must be sorted by time. Among equal times the last wins: with 0, 1, 1, 2 a search for 1
    // gives index 2. An empty list gives -1.
    int lo = 0, hi = static_cast<int>(keys.size()) - 1, found = -1;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        if (keys[static_cast<std::size_t>(mid)].time <= time) {
            found = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return found;
}

// The fraction between key i and key i + 1 that the curve of key i gives at `time`.
template <class Key> float Fraction(const std::vector<Key>& keys, int i, float time) {
    const Key& k = keys[static_cast<std::size_t>(i)];
    const Key& next = keys[static_cast<std::size_t>(i) + 1];
    const float span = next.time - k.time;
    // Keys at 1 and 3 give 0.25 at time 1.5; a zero span counts as fully arrived, which avoids
    // dividing by zero.
    const float p = span > 0 ? std::clamp((time - k.time) / span, 0.0f, 1.0f) : 1.0f;
    return k.curve.Apply(p);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Holds the first value before the first key and the last value from the last key on. The list
// must not be empty, which Apply checks before sampling.
float SampleFloat(const std::vector<SkeletonFloatKey>& keys, float time) {
    int i = KeyAt(keys, time);
    if (i < 0) {
        return keys.front().value;
    }
    if (i + 1 >= static_cast<int>(keys.size())) {
        return keys.back().value;
    }
    return Lerp(keys[static_cast<std::size_t>(i)].value, keys[static_cast<std::size_t>(i) + 1].value,
                Fraction(keys, i, time));
}

Vec2 SampleVec2(const std::vector<SkeletonVec2Key>& keys, float time) {
    int i = KeyAt(keys, time);
    if (i < 0) {
        return keys.front().value;
    }
    if (i + 1 >= static_cast<int>(keys.size())) {
        return keys.back().value;
    }
    float f = Fraction(keys, i, time);
    const Vec2 a = keys[static_cast<std::size_t>(i)].value, b = keys[static_cast<std::size_t>(i) + 1].value;
    return {Lerp(a.x, b.x, f), Lerp(a.y, b.y, f)};
}

Color SampleColor(const std::vector<SkeletonColorKey>& keys, float time) {
    int i = KeyAt(keys, time);
    if (i < 0) {
        return keys.front().color;
    }
    if (i + 1 >= static_cast<int>(keys.size())) {
        return keys.back().color;
    }
    float f = Fraction(keys, i, time);
    const Color a = keys[static_cast<std::size_t>(i)].color, b = keys[static_cast<std::size_t>(i) + 1].color;
    return {Lerp(a.r, b.r, f), Lerp(a.g, b.g, f), Lerp(a.b, b.b, f), Lerp(a.a, b.a, f)};
}

} // namespace

// Blends from the pose as it stands towards the animation: alpha 1 replaces a value, 0 leaves it,
// and values without keys are not touched. The bone and slot indexes are used unchecked, so the
// animation must belong to this pose's data.
void SkeletonPose::Apply(const SkeletonAnimationData& animation, float time, float alpha) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    for (const SkeletonBoneTimeline& t : animation.bones) {
        Bone& bone = bones_[static_cast<std::size_t>(t.bone)];
        const SkeletonBoneData& setup = data_->bones[static_cast<std::size_t>(t.bone)];
        if (!t.rotate.empty()) {
            // With a setup of 10, a key of 30 and the bone now at 10, alpha 0.5 gives 25. Angles
            // blend as plain numbers, so 350 to 10 passes through 180.
            bone.rotation = Lerp(bone.rotation, setup.rotation + SampleFloat(t.rotate, time), alpha);
        }
        if (!t.translate.empty()) {
            Vec2 v = SampleVec2(t.translate, time);
            bone.x = Lerp(bone.x, setup.x + v.x, alpha);
            bone.y = Lerp(bone.y, setup.y + v.y, alpha);
        }
        if (!t.scale.empty()) {
            Vec2 v = SampleVec2(t.scale, time);
            bone.scaleX = Lerp(bone.scaleX, setup.scaleX * v.x, alpha);
            bone.scaleY = Lerp(bone.scaleY, setup.scaleY * v.y, alpha);
        }
    }
    for (const SkeletonSlotTimeline& t : animation.slots) {
        Slot& slot = slots_[static_cast<std::size_t>(t.slot)];
        if (!t.color.empty()) {
            Color c = SampleColor(t.color, time);
            slot.color = {Lerp(slot.color.r, c.r, alpha), Lerp(slot.color.g, c.g, alpha),
                          Lerp(slot.color.b, c.b, alpha), Lerp(slot.color.a, c.a, alpha)};
        }
        // Attachments cannot be mixed, so the swap waits until the animation has at least half the
        // weight.
        if (!t.attachment.empty() && alpha >= 0.5f) {
            int i = KeyAt(t.attachment, time);
            const SkeletonAttachmentKey& key = t.attachment[static_cast<std::size_t>(std::max(i, 0))];
            slot.attachment = key.attachment.empty() ? -1 : data_->FindAttachment(key.attachment);
        }
    }
}

// One forward pass is enough because parents come before their children, so a parent's world
// transform is already up to date when a child reads it.
void SkeletonPose::UpdateWorldTransform() {
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        Bone& b = bones_[i];
        Affine2 local = Affine2::FromTRS(b.x, b.y, b.rotation, b.scaleX, b.scaleY);
        int parent = data_->bones[i].parent;
        b.world = parent >= 0 ? bones_[static_cast<std::size_t>(parent)].world * local : local;
    }
}

bool SkeletonPose::AttachmentCorners(std::size_t slot, Vec2 (&corners)[4]) const {
    const Slot& s = slots_[slot];
    if (s.attachment < 0) {
        return false;
    }
    const SkeletonAttachmentData& a = data_->attachments[static_cast<std::size_t>(s.attachment)];
    // The attachment's own scale is 1 because its width and height set its size; bone scale still
    // reaches it through the world transform.
    const Affine2 place = bones_[static_cast<std::size_t>(data_->slots[slot].bone)].world *
                          Affine2::FromTRS(a.x, a.y, a.rotation, 1, 1);
    const float hw = a.width / 2, hh = a.height / 2;
    // Bottom-left, top-left, top-right, bottom-right.
    corners[0] = place.Apply({-hw, -hh});
    corners[1] = place.Apply({-hw, hh});
    corners[2] = place.Apply({hw, hh});
    corners[3] = place.Apply({hw, -hh});
    return true;
}

} // namespace engine

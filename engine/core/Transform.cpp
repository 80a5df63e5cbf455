/*
 * Derives world-space values from local ones by walking up the parents on each call; nothing is
 * cached, so a change to a parent shows at once. Positions go through full matrices, while angles
 * and scales are combined component by component.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <cmath>

namespace engine {

Mat4 Transform::LocalToWorld() const {
    Mat4 local = LocalMatrix();
    if (GameObject* parent = owner_.parent()) {
        // The parent's matrix stands on the left so that the local one applies first.
        return parent->transform().LocalToWorld() * local;
    }
    return local;
}

Vec3 Transform::position() const {
    if (GameObject* parent = owner_.parent()) {
        // localPosition_ is in the parent's space, so the parent's matrix converts it, not this
        // object's own.
        return parent->transform().LocalToWorld().TransformPoint(localPosition_);
    }
    return localPosition_;
}

void Transform::setPosition(Vec3 world) {
    if (GameObject* parent = owner_.parent()) {
        localPosition_ = parent->transform().WorldToLocal().TransformPoint(world);
    } else {
        localPosition_ = world;
    }
}

Vec3 Transform::eulerAngles() const {
    Vec3 sum = localEuler_;
    for (GameObject* p = owner_.parent(); p; p = p->parent()) {
        sum += p->transform().localEulerAngles();
    }
    return sum;
}

void Transform::setEulerAngles(Vec3 world) {
    Vec3 parentSum{};
    for (GameObject* p = owner_.parent(); p; p = p->parent()) {
        parentSum += p->transform().localEulerAngles();
    }
    // With parent angles adding up to 30 about an axis, asking for 90 stores 60.
    localEuler_ = world - parentSum;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (GameObject* p = owner_.parent(); p; p = p->parent()) {
        s = Vec3::Scale(s, p->transform().localScale());
    }
    return s;
}

} // namespace engine

/*
 * Numbers objects from 1 upward and marks them dead on destruction.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::int64_t> nextInstanceId{1};
}

Object::Object() : instanceId_(nextInstanceId++) {}

Object::~Object() {
    MarkDestroyed();
}

} // namespace engine

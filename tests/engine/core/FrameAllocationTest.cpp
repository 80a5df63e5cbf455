// The frame loop allocates nothing per updating component: a frame of many
// components costs the same number of heap allocations as a frame of few.
#include "tests/support/EngineFixture.h"

#include "engine/core/GameObject.h"

#include <atomic>
#include <cstdlib>
#include <new>

// ThreadSanitizer brings its own operator new and delete, so the counting ones below cannot be
// linked into its build; the test then has nothing to count and is skipped.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define MARIVEL_NO_COUNTING_NEW 1
#endif
#endif

namespace {

// Counts the allocations made while counting is on. The program's whole
// operator new goes through here; counting is off except inside Count().
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

} // namespace

#ifndef MARIVEL_NO_COUNTING_NEW
void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1, std::memory_order_relaxed);
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
// The no-throw forms too (the standard library's temporary buffers use them), so every block
// this program frees through the replaced delete came from malloc.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (counting.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1, std::memory_order_relaxed);
    }
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#endif

namespace {

class Spinner : public engine::Component {
public:
    int turns = 0;

protected:
    void Update() override { ++turns; }
    void LateUpdate() override { ++turns; }
};

class FrameAllocationTest : public testing_support::EngineFixture {
protected:
    // Allocations made by one frame with `components` updating components.
    long AllocationsOfAFrameWith(int components) {
        engine::Engine::Reset();
        for (int i = 0; i < components; ++i) {
            engine::GameObject::Create("Spinner")->AddComponent<Spinner>();
        }
        RunFrames(3); // Start and the first frames' one-off work
        allocations = 0;
        counting = true;
        engine::Engine::Frame(kStep);
        counting = false;
        return allocations.load();
    }
};

TEST_F(FrameAllocationTest, UpdateAndLateUpdateAllocateNothingPerComponent) {
#ifdef MARIVEL_NO_COUNTING_NEW
    GTEST_SKIP() << "the sanitizer's own operator new leaves nothing to count";
#endif
    long few = AllocationsOfAFrameWith(10);
    long many = AllocationsOfAFrameWith(2000);
    EXPECT_EQ(many, few) << "a frame of 2000 components made " << many << " allocations, one of 10 made "
                         << few;
}

} // namespace

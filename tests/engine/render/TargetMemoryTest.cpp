/*
 * Checks that a block of target memory starts zeroed, is writable to its last byte, and has a
 * single holder as it moves from object to object.
 */
#include "engine/render/TargetMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>

namespace {

// Sizes below, at and above one huge page, the last not a multiple of any page.
TEST(TargetMemoryTest, StartsZeroAndHoldsItsWholeSize) {
    for (std::size_t bytes : {std::size_t{4096}, std::size_t{2} << 20, std::size_t{2340} * 4 * 1080 + 12}) {
        SCOPED_TRACE(bytes);
        engine::TargetMemory memory(bytes);
        ASSERT_NE(memory.Data(), nullptr);
        EXPECT_EQ(memory.Size(), bytes);
        auto* bytesAt = static_cast<unsigned char*>(memory.Data());
        bool allZero = true;
        for (std::size_t i = 0; i < bytes; ++i) {
            // One flag gathers the whole scan, so a dirty block fails once per size, not once per
            // byte.
            allZero = allZero && bytesAt[i] == 0;
        }
        EXPECT_TRUE(allZero);
        std::memset(bytesAt, 0xab, bytes); // every byte is writable
        EXPECT_EQ(bytesAt[bytes - 1], 0xab);
        // Alignment is expected from 2 MiB up; the 4096-byte block skips this check.
        if (bytes >= (std::size_t{2} << 20)) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bytesAt) % (std::size_t{2} << 20), 0u);
        }
    }
}

TEST(TargetMemoryTest, AMoveHandsTheMappingOver) {
    engine::TargetMemory first(8192);
    void* data = first.Data();
    engine::TargetMemory second(std::move(first));
    EXPECT_EQ(first.Data(), nullptr);
    EXPECT_EQ(second.Data(), data);
    engine::TargetMemory third;
    third = std::move(second);
    EXPECT_EQ(third.Data(), data);
    EXPECT_EQ(third.Size(), 8192u);
    // A size of zero gives a null pointer, the same state a moved-from object is left in.
    EXPECT_EQ(engine::TargetMemory(0).Data(), nullptr);
}

} // namespace

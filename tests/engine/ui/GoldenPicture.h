#pragma once

#include "engine/render/Picture.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Screenshot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ui_testing {

// Compares `shot` pixel for pixel with the committed picture at `goldenPath`; a shot that differs
// is written to `actualPath` to look at. With MARIVEL_UPDATE_GOLDENS set, the shot becomes the
// committed picture and the test is skipped.
inline void ExpectMatchesGolden(const engine::Picture& shot, const std::string& goldenPath,
                                const std::string& actualPath) {
    if (std::getenv("MARIVEL_UPDATE_GOLDENS")) {
        ASSERT_TRUE(engine::Screenshot::SavePicture(shot, goldenPath));
        GTEST_SKIP() << "rewrote " << goldenPath;
    }
    std::ifstream in(goldenPath, std::ios::binary);
    ASSERT_TRUE(in) << "missing golden " << goldenPath << " (run with MARIVEL_UPDATE_GOLDENS=1)";
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto golden = engine::PngCodec::Decode(bytes);
    ASSERT_TRUE(golden.Ok()) << golden.error;
    ASSERT_EQ(golden.picture.Width(), shot.Width());
    ASSERT_EQ(golden.picture.Height(), shot.Height());
    int differing = 0;
    for (int y = 0; y < shot.Height(); ++y) {
        for (int x = 0; x < shot.Width(); ++x) {
            differing += shot.GetPixel(x, y) == golden.picture.GetPixel(x, y) ? 0 : 1;
        }
    }
    if (differing) {
        engine::Screenshot::SavePicture(shot, actualPath);
    }
    EXPECT_EQ(differing, 0) << "pixels differ from " << goldenPath;
}

} // namespace ui_testing

/*
 * Builds a ready-made figure for the skeleton tests from a JSON text and a texture drawn in
 * memory, so that no asset file is needed. Figure() works in two steps, JSON first and skeleton
 * data second, and then attaches the sheet to the result. A failure in either step is recorded as
 * a failed expectation and gives a null pointer, which a caller must expect.
 */
#pragma once

#include "engine/render/Picture.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace skeleton_testing {

// A small figure: a body with an arm, on a 32 x 16 sheet (left half red,
// right half blue), and animations exercising each key and curve kind.
inline const char* kFigure = R"({
  "format": "marivel-skeleton", "version": 1, "sheet": "FigureSheet",
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 20, "length": 40},
    {"name": "arm", "parent": "body", "x": 10, "y": 10, "rotation": 0, "length": 20}
  ],
  "slots": [
    {"name": "body", "bone": "body", "attachment": "torso"},
    {"name": "arm", "bone": "arm", "color": "#ffffffff", "attachment": "limb"}
  ],
  "attachments": [
    {"name": "torso", "region": [0, 0, 16, 16], "width": 40, "height": 60},
    {"name": "limb", "region": [16, 0, 16, 16], "x": 15, "width": 30, "height": 10}
  ],
  "animations": [
    {"name": "idle", "duration": 1, "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}},
     "events": [{"time": 0.5, "name": "blink"}]},
    {"name": "wave", "duration": 0.5,
     "bones": {"arm": {"rotate": [{"time": 0, "angle": 45}]}, "body": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 10, "y": 0}]}},
     "slots": {"arm": {"color": [{"time": 0, "color": "#ffffffff"}, {"time": 0.5, "color": "#ffffff00"}]}},
     "events": [{"time": 0.25, "name": "hand", "number": 2, "text": "hi"}]},
    {"name": "steps", "duration": 1, "bones": {"arm": {"rotate": [{"time": 0, "angle": 0, "curve": "stepped"}, {"time": 1, "angle": 60}]}},
     "slots": {"arm": {"attachment": [{"time": 0, "name": "limb"}, {"time": 0.5, "name": null}]}}},
    {"name": "ease", "duration": 1, "bones": {"arm": {"rotate": [{"time": 0, "angle": 0, "curve": [0.5, 0, 0.5, 1]}, {"time": 1, "angle": 100}]}}}
  ],
  "mix": [{"from": "idle", "to": "wave", "duration": 0.2}]
})";

inline std::shared_ptr<engine::Texture> FigureSheet() {
    // The sheet starts all red and the loop repaints columns 16 to 31, so the torso's region shows
    // plain red and the limb's plain blue.
    engine::Picture sheet(32, 16, engine::Rgba8{220, 40, 40, 255});
    for (int y = 0; y < 16; ++y) {
        for (int x = 16; x < 32; ++x) {
            sheet.SetPixel(x, y, engine::Rgba8{40, 60, 220, 255});
        }
    }
    return engine::Texture::FromPicture(std::move(sheet), "FigureSheet");
}

inline std::shared_ptr<engine::SkeletonData> Figure() {
    std::string error;
    auto document = engine::json::Parse(kFigure, &error);
    EXPECT_TRUE(document) << error;
    // A failed JSON parse skips this step, so error still holds the JSON message when the second
    // expectation prints it.
    auto data = document ? engine::SkeletonData::Parse(*document, error) : nullptr;
    EXPECT_TRUE(data) << error;
    // EXPECT_TRUE records a failure but does not return, so data can still be null here.
    if (data) {
        data->texture = FigureSheet();
    }
    return data;
}

} // namespace skeleton_testing

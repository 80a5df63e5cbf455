#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {
class Image;
class RectTransform;
} // namespace engine

namespace marivel {

// Two catalog pictures side by side behind an activity, scaled together so
// the left one covers at least half the canvas width and the full height with
// a pad above and below.
class BackgroundImagePair : public engine::Component {
public:
    float _paddingAmount = 32;
    engine::Ref<engine::RectTransform> _canvasRectTransform;
    engine::Ref<engine::RectTransform> _containerRectTransform;
    engine::Ref<engine::RectTransform> _leftRectTransform;
    engine::Ref<engine::RectTransform> _rightRectTransform;
    engine::Ref<engine::Image> _leftImage;
    engine::Ref<engine::Image> _rightImage;

    // Shows the sprites cached under the two names and scales the container.
    // A name not in the sprite cache raises KeyNotFoundError and leaves both
    // images as they were.
    void SetImages(const std::string& imageLeftPath, const std::string& imageRightPath);

    // max(W × 0.5 ÷ w, (H + 4 × pad) ÷ h) for canvas W × H and left picture w × h.
    static float CoverScale(float canvasWidth, float canvasHeight, float leftWidth, float leftHeight,
                            float padding);

    std::string TypeName() const override { return "BackgroundImagePair"; }
};

} // namespace marivel

/*
 * Puts two cached sprites into a pair of images and scales their shared container to cover the
 * canvas. SetImages swaps the sprites, refreshes the canvases, then measures; CoverScale does the
 * arithmetic from the left picture alone, so the right one simply shares its scale.
 */
#include "core/transitions/BackgroundImagePair.h"

#include "core/assets/AssetManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace marivel {

float BackgroundImagePair::CoverScale(float canvasWidth, float canvasHeight, float leftWidth,
                                      float leftHeight, float padding) {
    // A picture without size keeps scale 1 instead of dividing by zero.
    if (leftWidth <= 0 || leftHeight <= 0) {
        return 1.0f;
    }
    // A 1920 × 1080 canvas, an 800 × 1000 picture and padding 32 give max(1.2, 1.208) = 1.208, so
    // height decides.
    return std::max(canvasWidth * 0.5f / leftWidth, (canvasHeight + 4 * padding) / leftHeight);
}

void BackgroundImagePair::SetImages(const std::string& imageLeftPath, const std::string& imageRightPath) {
    // Both look-ups come first, so a missing name changes nothing.
    auto left = AssetManager::GetCachedSprite(imageLeftPath);
    auto right = AssetManager::GetCachedSprite(imageRightPath);
    if (_leftImage) {
        _leftImage->setSprite(left);
    }
    if (_rightImage) {
        _rightImage->setSprite(right);
    }
    engine::Canvas::ForceUpdateCanvases();
    // The sprites have already changed here; only the scaling is skipped.
    if (!_canvasRectTransform || !_leftRectTransform || !_containerRectTransform) {
        engine::Log::Warning("BackgroundImagePair on " + gameObject()->name() +
                             " lacks a rectangle and cannot scale its pictures");
        return;
    }
    engine::Rect canvas = _canvasRectTransform->rect();
    engine::Rect picture = _leftRectTransform->rect();
    float scale = CoverScale(canvas.width, canvas.height, picture.width, picture.height, _paddingAmount);
    _containerRectTransform->transform().setLocalScale({scale, scale, scale});
}

} // namespace marivel

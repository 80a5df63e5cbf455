/*
 * Shows two pictures at alphas that depend on one position: both read the same curve, the left at
 * the position and the right at one minus it, so with a falling curve one fades out as the other
 * fades in.
 */
#include "core/decor/StoryPreviewManipulator.h"

#include "engine/ui/Image.h"

#include <algorithm>

namespace marivel {

void StoryPreviewManipulator::UpdateCurrentPosition(float value) {
    currentPosition = std::clamp(value, 0.0f, 1.0f);
    UpdateAlphas();
}

void StoryPreviewManipulator::UpdateAlphas() {
    auto apply = [this](const engine::Ref<engine::Image>& image, float at) {
        if (!image) {
            return;
        }
        image->setEnabled(true);
        // With maxAlpha 0.8 and the default curve, position 0 gives the left picture 0.8 × 1 = 0.8
        // and the right one 0.8 × 0 = 0.
        image->CrossFadeAlpha(std::clamp(maxAlpha * alphaCurve.Evaluate(at), 0.0f, 1.0f));
    };
    apply(leftScreenshot, currentPosition);
    apply(rightScreenshot, 1.0f - currentPosition);
}

void StoryPreviewManipulator::DisableMe() {
    if (leftScreenshot) {
        leftScreenshot->setEnabled(false);
    }
    if (rightScreenshot) {
        rightScreenshot->setEnabled(false);
    }
}

} // namespace marivel

// Component types of the screen fades and window backgrounds that templates can name.
#include "core/transitions/BackgroundImagePair.h"
#include "core/transitions/ScreenFlash.h"
#include "core/transitions/ScreenTransition.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace marivel {

namespace {
// The registrar is a namespace-scope object, so it is constructed during static initialization and
// nothing in this file has to call it. The strings are the names template data uses: renaming a
// member only needs its pointer changed here, while changing a string breaks the templates that
// name it.
engine::StaticRegistrar registrar([] {
    engine::TypeRegistry::Register<ScreenTransition>("ScreenTransition")
        .Field("_image", &ScreenTransition::_image)
        .Field("_canvasGroup", &ScreenTransition::_canvasGroup);
    engine::TypeRegistry::Register<ScreenFlash>("ScreenFlash")
        .Field("_canvasGroup", &ScreenFlash::_canvasGroup);
    // SetImages is registered as an operation, not a field, so templates reach it as a call with
    // arguments; the other entries bind straight to member variables.
    engine::TypeRegistry::Register<BackgroundImagePair>("BackgroundImagePair")
        .Field("_paddingAmount", &BackgroundImagePair::_paddingAmount)
        .Field("_canvasRectTransform", &BackgroundImagePair::_canvasRectTransform)
        .Field("_containerRectTransform", &BackgroundImagePair::_containerRectTransform)
        .Field("_leftRectTransform", &BackgroundImagePair::_leftRectTransform)
        .Field("_rightRectTransform", &BackgroundImagePair::_rightRectTransform)
        .Field("_leftImage", &BackgroundImagePair::_leftImage)
        .Field("_rightImage", &BackgroundImagePair::_rightImage)
        .Operation("SetImages", &BackgroundImagePair::SetImages);
});
} // namespace

} // namespace marivel

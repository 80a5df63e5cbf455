// Component types of the colouring page that templates can name.
#include "activities/coloring/ColorMenuItem.h"
#include "activities/coloring/ColorSelectionMenu.h"
#include "activities/coloring/ColorTheStoryController.h"
#include "activities/coloring/LineArtArea.h"
#include "activities/coloring/PaintBucketArea.h"
#include "activities/coloring/PaintbrushArea.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/input/TouchDrag.h"
#include "engine/input/TouchPinchScale.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace marivel::coloring {

namespace {
// The object exists only for its construction: it hands the lambda to the registrar during static
// initialisation, and its internal linkage means no other source file can name it. Each string
// below is a lookup name kept apart from the C++ identifier beside it, so renaming a member in C++
// does not rename it for templates. Changing a string does.
engine::StaticRegistrar registrar([] {
    using engine::TypeRegistry;
    // The member _image is declared in ColoringLayerArea, so this expression has the type of a
    // pointer to a member of that base, and Field has to accept it for the derived type. The
    // registered name is the same text that LineArtArea::TypeName returns; change the two
    // together.
    TypeRegistry::Register<LineArtArea>("ColorTheStory.LineArtArea").Field("_image", &LineArtArea::_image);
    // The base class gets no entry of its own here, so each of the three layer types lists _image
    // again. A new field in the base would need a line in all three.
    TypeRegistry::Register<PaintbrushArea>("ColorTheStory.PaintbrushArea")
        .Field("_image", &PaintbrushArea::_image);
    TypeRegistry::Register<PaintBucketArea>("ColorTheStory.PaintBucketArea")
        .Field("_image", &PaintBucketArea::_image);
    // An operation is registered as a pointer to a member function. Adding an overload of
    // OnClicked would make this expression ambiguous unless it is cast to one signature.
    TypeRegistry::Register<ColorMenuItem>("ColorTheStory.ColorMenuItem")
        .Field("_button", &ColorMenuItem::_button)
        .Field("_colorImage", &ColorMenuItem::_colorImage)
        .Operation("OnClicked", &ColorMenuItem::OnClicked);
    // Most names here begin with an underscore but isShowing does not; the strings follow the
    // members letter for letter. The last three entries are operations, which are called, while
    // those before them are fields, which hold values.
    TypeRegistry::Register<ColorSelectionMenu>("ColorTheStory.ColorSelectionMenu")
        .Field("_paintbrushButton", &ColorSelectionMenu::_paintbrushButton)
        .Field("_paintBucketButton", &ColorSelectionMenu::_paintBucketButton)
        .Field("_toggleButton", &ColorSelectionMenu::_toggleButton)
        .Field("_paintbrushSizeSlider", &ColorSelectionMenu::_paintbrushSizeSlider)
        .Field("_paintbrushSizeCanvasGroup", &ColorSelectionMenu::_paintbrushSizeCanvasGroup)
        .Field("_menuContentRectTransform", &ColorSelectionMenu::_menuContentRectTransform)
        .Field("_colorMenuItemContainer", &ColorSelectionMenu::_colorMenuItemContainer)
        .Field("_scrollRect", &ColorSelectionMenu::_scrollRect)
        .Field("_paintbrushActiveSprite", &ColorSelectionMenu::_paintbrushActiveSprite)
        .Field("_paintbrushInactiveSprite", &ColorSelectionMenu::_paintbrushInactiveSprite)
        .Field("_paintBucketActiveSprite", &ColorSelectionMenu::_paintBucketActiveSprite)
        .Field("_paintBucketInactiveSprite", &ColorSelectionMenu::_paintBucketInactiveSprite)
        .Field("_scrollRectStartValue", &ColorSelectionMenu::_scrollRectStartValue)
        .Field("isShowing", &ColorSelectionMenu::isShowing)
        .Operation("OnToggleClicked", &ColorSelectionMenu::OnToggleClicked)
        .Operation("OnTouchEnd", &ColorSelectionMenu::OnTouchEnd)
        .Operation("CancelPaintbrushSliderFadeOut", &ColorSelectionMenu::CancelPaintbrushSliderFadeOut);
    // This name has no "ColorTheStory." prefix, unlike the five types above, so a template has to
    // use it exactly as written. The three layer areas appear here as fields of the controller,
    // besides being registered as types of their own.
    TypeRegistry::Register<ColorTheStoryController>("ColorTheStoryController")
        .Field("_menuContainer", &ColorTheStoryController::_menuContainer)
        .Field("_workAreaRectTransform", &ColorTheStoryController::_workAreaRectTransform)
        .Field("_pageContainer", &ColorTheStoryController::_pageContainer)
        .Field("_pageMovementBounds", &ColorTheStoryController::_pageMovementBounds)
        .Field("_pageEdgeRectTransform", &ColorTheStoryController::_pageEdgeRectTransform)
        .Field("_blackBorderRectTransform", &ColorTheStoryController::_blackBorderRectTransform)
        .Field("_pageBack", &ColorTheStoryController::_pageBack)
        .Field("_paintBucketArea", &ColorTheStoryController::_paintBucketArea)
        .Field("_paintbrushArea", &ColorTheStoryController::_paintbrushArea)
        .Field("_lineArtArea", &ColorTheStoryController::_lineArtArea)
        .Field("_pageDrag", &ColorTheStoryController::_pageDrag)
        .Field("_pagePinch", &ColorTheStoryController::_pagePinch)
        .Operation("OnClickPlay", &ColorTheStoryController::OnClickPlay)
        .Operation("OnSelectedPaintbrush", &ColorTheStoryController::OnSelectedPaintbrush)
        .Operation("OnSelectedPaintBucket", &ColorTheStoryController::OnSelectedPaintBucket);
});
} // namespace

} // namespace marivel::coloring

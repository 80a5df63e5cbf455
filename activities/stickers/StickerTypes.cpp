// Component types of the sticker scene that templates can name.
#include "activities/ScreenshotHelper.h"
#include "activities/stickers/StickerGraphic.h"
#include "activities/stickers/StickerMenuItem.h"
#include "activities/stickers/StickerPopupMenu.h"
#include "activities/stickers/StickerSelectionMenu.h"
#include "activities/stickers/StickerStoryTimeController.h"
#include "core/transitions/BackgroundImagePair.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/input/FingerSelector.h"
#include "engine/input/TouchSelectable.h"
#include "engine/render/Sprite.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace marivel::stickers {

namespace {
// The registrar has internal linkage, so no other file can refer to it by name. In a static
// library the linker may therefore drop this whole object file, and these registrations with it,
// unless it is told to keep it.
engine::StaticRegistrar registrar([] {
    using engine::TypeRegistry;
    // Each string stands apart from the C++ name beside it. Renaming a member without updating its
    // pointer here fails to compile, but nothing checks the string, so changing one breaks
    // templates that still use the old text.
    TypeRegistry::Register<StickerGraphic>("StickerStoryTime.StickerGraphic")
        .Field("image", &StickerGraphic::image)
        .Field("_blurImage", &StickerGraphic::_blurImage)
        .Field("selectable", &StickerGraphic::selectable);
    // Field strings repeat the member spelling exactly, leading underscore included:
    // "rectTransform" has none, "_button" does.
    TypeRegistry::Register<StickerMenuItem>("StickerStoryTime.StickerMenuItem")
        .Field("rectTransform", &StickerMenuItem::rectTransform)
        .Field("_button", &StickerMenuItem::_button)
        .Field("_stickerImage", &StickerMenuItem::_stickerImage);
    // Operations register methods by name where fields register data, so renaming either handler's
    // string matters as much as renaming a field's. The raycaster is "graphicRaycaster" here but
    // "_graphicRaycaster" on the controller.
    TypeRegistry::Register<StickerSelectionMenu>("StickerStoryTime.StickerSelectionMenu")
        .Field("_scrollRectStartValue", &StickerSelectionMenu::_scrollRectStartValue)
        .Field("graphicRaycaster", &StickerSelectionMenu::graphicRaycaster)
        .Field("contentBackground", &StickerSelectionMenu::contentBackground)
        .Field("_scrollViewRectTransform", &StickerSelectionMenu::_scrollViewRectTransform)
        .Field("_scrollRect", &StickerSelectionMenu::_scrollRect)
        .Field("_container", &StickerSelectionMenu::_container)
        .Field("_toggleButton", &StickerSelectionMenu::_toggleButton)
        .Field("_toggleButtonImage", &StickerSelectionMenu::_toggleButtonImage)
        .Field("_upBtnSprite", &StickerSelectionMenu::_upBtnSprite)
        .Field("_downBtnSprite", &StickerSelectionMenu::_downBtnSprite)
        .Operation("OnToggleClicked", &StickerSelectionMenu::OnToggleClicked)
        .Operation("OnTouchActive", &StickerSelectionMenu::OnTouchActive);
    // Only the mirror button has normal and pressed sprites listed; the delete button has no
    // sprite field here.
    TypeRegistry::Register<StickerPopupMenu>("StickerStoryTime.StickerPopupMenu")
        .Field("_mirrorButton", &StickerPopupMenu::_mirrorButton)
        .Field("_deleteButton", &StickerPopupMenu::_deleteButton)
        .Field("selectable", &StickerPopupMenu::selectable)
        .Field("_mirrorButtonNormalSprite", &StickerPopupMenu::_mirrorButtonNormalSprite)
        .Field("_mirrorButtonPressedSprite", &StickerPopupMenu::_mirrorButtonPressedSprite)
        .Operation("OnTappedAnywhereElse", &StickerPopupMenu::OnTappedAnywhereElse);
    // Unlike the four types above, this name carries no "StickerStoryTime." prefix. The fields are
    // the seven references that the controller declares as set in the scene. They have to stay
    // public, because a member pointer to a private member such as _topMenu would not compile in
    // this lambda.
    TypeRegistry::Register<StickerStoryTimeController>("StickerStoryTimeController")
        .Field("_stickerCanvas", &StickerStoryTimeController::_stickerCanvas)
        .Field("_stickerCanvasOnInitialPlacement",
               &StickerStoryTimeController::_stickerCanvasOnInitialPlacement)
        .Field("_menuContainer", &StickerStoryTimeController::_menuContainer)
        .Field("_graphicRaycaster", &StickerStoryTimeController::_graphicRaycaster)
        .Field("_screenshotHelper", &StickerStoryTimeController::_screenshotHelper)
        .Field("_selectByFinger", &StickerStoryTimeController::_selectByFinger)
        .Field("_backgroundImagePair", &StickerStoryTimeController::_backgroundImagePair);
});
} // namespace

} // namespace marivel::stickers

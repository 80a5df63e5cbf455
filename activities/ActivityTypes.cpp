// Component types of the shared activity pieces that templates can name.
#include "activities/ActivityWindow.h"
#include "activities/ScreenshotHelper.h"
#include "activities/TopMenu.h"
#include "core/localization/JSONLocalizer.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"

namespace marivel {

namespace {
engine::StaticRegistrar registrar([] {
    // One row of the window's picture list. Its sprite field holds a name, not a picture;
    // SetPictures looks the name up.
    engine::TypeRegistry::RegisterRecord<ActivityWindow::PictureEntry>("ActivityWindowPicture")
        .Field("key", &ActivityWindow::PictureEntry::key)
        .Field("sprite", &ActivityWindow::PictureEntry::sprite);
    // The strings are the names a template uses, so changing one here breaks the templates that
    // use it even though the code still compiles. The picture table needs a setter because the
    // member is a dictionary of sprites, while the template gives a list of key and sprite name
    // pairs; the other fields are bound to their members directly. Close is exposed as an
    // operation and raises neither click event.
    engine::TypeRegistry::Register<ActivityWindow>("ActivityWindow")
        .Setter("_spritesByActivityName", &ActivityWindow::SetPictures)
        .Field("_activityImage", &ActivityWindow::_activityImage)
        .Field("_titleLocalizer", &ActivityWindow::_titleLocalizer)
        .Field("_descriptionLocalizer", &ActivityWindow::_descriptionLocalizer)
        .Field("_playLocalizer", &ActivityWindow::_playLocalizer)
        .Field("_goHomeLocalizer", &ActivityWindow::_goHomeLocalizer)
        .Field("_playButton", &ActivityWindow::_playButton)
        .Field("_playButton2", &ActivityWindow::_playButton2)
        .Field("_goHomeButton", &ActivityWindow::_goHomeButton)
        .Field("_closeButton", &ActivityWindow::_closeButton)
        .Field("_windowTransform", &ActivityWindow::_windowTransform)
        .Field("_darkBackground", &ActivityWindow::_darkBackground)
        .Operation("Close", &ActivityWindow::Close);
    // Only references are bound here; the menu offers no operation to templates.
    engine::TypeRegistry::Register<TopMenu>("TopMenu")
        .Field("graphicRaycaster", &TopMenu::graphicRaycaster)
        .Field("_exitButton", &TopMenu::_exitButton)
        .Field("_undoButton", &TopMenu::_undoButton)
        .Field("_redoButton", &TopMenu::_redoButton)
        .Field("_downloadButton", &TopMenu::_downloadButton);
    // TakeScreenshot is an operation, so a template can name it as an action.
    engine::TypeRegistry::Register<ScreenshotHelper>("ScreenshotHelper")
        .Field("hideBeforeScreenshot", &ScreenshotHelper::hideBeforeScreenshot)
        .Operation("TakeScreenshot", &ScreenshotHelper::TakeScreenshot);
});
} // namespace

} // namespace marivel

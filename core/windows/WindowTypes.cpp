// Component types of the common dialogs and the button icon sets that templates can name.
#include "core/windows/ButtonIconSetManager.h"
#include "core/windows/ConfirmationWindow.h"
#include "core/windows/FullScreenInfoWindow.h"
#include "core/windows/NoticeWindow.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/templates/TypeRegistry.h"

namespace marivel {

namespace {
// The quoted names are the keys that template data uses, while the member pointers supply the C++
// side. Renaming a member needs a change only to its pointer here; changing a quoted name also
// means changing the templates that use it.
engine::StaticRegistrar registrar([] {
    // The key matches what NoticeWindow::TypeName returns, so keep the two equal. Only Close is
    // offered as an operation; Dispose is public too, but templates cannot name it through this
    // entry.
    engine::TypeRegistry::Register<NoticeWindow>("NoticeWindow")
        .Field("_titleLocalizer", &NoticeWindow::_titleLocalizer)
        .Field("_descriptionLocalizer", &NoticeWindow::_descriptionLocalizer)
        .Field("_okButton", &NoticeWindow::_okButton)
        .Field("_windowTransform", &NoticeWindow::_windowTransform)
        .Field("_darkBackground", &NoticeWindow::_darkBackground)
        .Operation("Close", &NoticeWindow::Close);
    // Two buttons mean two more localizers than the notice has, so each label gets its own
    // reference.
    engine::TypeRegistry::Register<ConfirmationWindow>("ConfirmationWindow")
        .Field("_titleLocalizer", &ConfirmationWindow::_titleLocalizer)
        .Field("_descriptionLocalizer", &ConfirmationWindow::_descriptionLocalizer)
        .Field("_yesLocalizer", &ConfirmationWindow::_yesLocalizer)
        .Field("_noLocalizer", &ConfirmationWindow::_noLocalizer)
        .Field("_yesButton", &ConfirmationWindow::_yesButton)
        .Field("_noButton", &ConfirmationWindow::_noButton)
        .Field("_windowTransform", &ConfirmationWindow::_windowTransform)
        .Field("_darkBackground", &ConfirmationWindow::_darkBackground)
        .Operation("Close", &ConfirmationWindow::Close);
    engine::TypeRegistry::Register<FullScreenInfoWindow>("FullScreenInfoWindow")
        .Field("_headerLocalizer", &FullScreenInfoWindow::_headerLocalizer)
        .Field("_descriptionLocalizer", &FullScreenInfoWindow::_descriptionLocalizer)
        .Field("_closeButton", &FullScreenInfoWindow::_closeButton)
        .Field("_windowTransform", &FullScreenInfoWindow::_windowTransform)
        .Field("_darkBackground", &FullScreenInfoWindow::_darkBackground)
        .Operation("Close", &FullScreenInfoWindow::Close);
    // Registered as a record, a plain value with fields and no operations, unlike the components
    // above.
    engine::TypeRegistry::RegisterRecord<ButtonIconSetEntry>("ButtonIconSetEntry")
        .Field("name", &ButtonIconSetEntry::name)
        .Field("normal", &ButtonIconSetEntry::normal)
        .Field("pressed", &ButtonIconSetEntry::pressed);
    // The sets go in through a member function instead of a field pointer, so the manager's own
    // code runs when a template supplies them.
    engine::TypeRegistry::Register<ButtonIconSetManager>("ButtonIconSetManager")
        .Setter("buttonIconSets", &ButtonIconSetManager::SetButtonIconSets);
});
} // namespace

} // namespace marivel

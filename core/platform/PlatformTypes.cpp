// Component types of the platform services, the links and the deep links that templates can name.
#include "core/DeepLinkManager.h"
#include "core/links/ButtonLink.h"
#include "core/links/OpenVersewellWindow.h"
#include "core/links/ScriptureLinkButton.h"
#include "core/links/ScriptureLinkListDialog.h"
#include "core/platform/AttributionFacade.h"
#include "core/platform/CloudServicesInitializer.h"
#include "core/platform/PushNotificationManager.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/templates/TypeRegistry.h"

namespace marivel {

namespace {
// The registrations sit in a lambda given to a static object, so no other code has to call a
// function of this file by name. The quoted names are independent of the C++ identifiers: renaming
// a class leaves its text as it was, and the text may change only together with the templates that
// use it. The first four types list no fields or operations.
engine::StaticRegistrar registrar([] {
    engine::TypeRegistry::Register<PushNotificationManager>("PushNotificationManager");
    engine::TypeRegistry::Register<AttributionFacade>("AttributionFacade");
    engine::TypeRegistry::Register<CloudServicesInitializer>("CloudServicesInitializer");
    engine::TypeRegistry::Register<DeepLinkManager>("DeepLinkManager");
    // Each field pairs a text key with a pointer to a member, so the member must be accessible
    // from here. Removing or renaming the member stops the build at this point, but a misspelt key
    // still compiles.
    engine::TypeRegistry::Register<ButtonLink>("ButtonLink")
        .Field("_linkTitle", &ButtonLink::_linkTitle)
        .Field("_button", &ButtonLink::_button);
    // This type also lists operations, which pair a name with a member function in the same way as
    // fields pair one with data.
    engine::TypeRegistry::Register<OpenVersewellWindow>("OpenVersewellWindow")
        .Field("_descriptionLocalizer", &OpenVersewellWindow::_descriptionLocalizer)
        .Field("_exitButton", &OpenVersewellWindow::_exitButton)
        .Field("_openButton", &OpenVersewellWindow::_openButton)
        .Field("_windowTransform", &OpenVersewellWindow::_windowTransform)
        .Field("_darkBackground", &OpenVersewellWindow::_darkBackground)
        .Operation("OpenURL", &OpenVersewellWindow::OpenURL)
        .Operation("Close", &OpenVersewellWindow::Close);
    // Keys repeat the member spelling, including whether there is a leading underscore, so
    // `_title` and `content` are both right as they stand.
    engine::TypeRegistry::Register<ScriptureLinkListDialog>("ScriptureLinkListDialog")
        .Field("content", &ScriptureLinkListDialog::content)
        .Field("buttonTemplate", &ScriptureLinkListDialog::buttonTemplate)
        .Field("_title", &ScriptureLinkListDialog::_title)
        .Field("_darkBackground", &ScriptureLinkListDialog::_darkBackground)
        .Field("contentPanel", &ScriptureLinkListDialog::contentPanel)
        .Operation("Show", &ScriptureLinkListDialog::Show)
        .Operation("Close", &ScriptureLinkListDialog::Close);
    // A member added to this class is not part of the registration until it gets its own entry in
    // this chain.
    engine::TypeRegistry::Register<ScriptureLinkButton>("ScriptureLinkButton")
        .Field("myText", &ScriptureLinkButton::myText)
        .Field("myLink", &ScriptureLinkButton::myLink)
        .Operation("OnClick", &ScriptureLinkButton::OnClick);
});
} // namespace

} // namespace marivel

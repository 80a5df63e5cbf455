// Component types of the parental gate and onboarding windows that templates can name.
#include "accounts/windows/ParentConsentFormDeniedWindow.h"
#include "accounts/windows/ParentConsentFormWindow.h"
#include "accounts/windows/ProfileOnboardingWindow.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/templates/TypeRegistry.h"

namespace marivel {

namespace {
// The registrar is a namespace-scope object, so it is constructed during static initialisation and
// no window has to call it. A linker may drop this object file from a static library when nothing
// else refers to it, and the three names would then not be registered.
engine::StaticRegistrar registrar([] {
    // Templates know the fields by these strings and the code by the member pointers. Renaming a
    // C++ member leaves its string as it was, so templates stay valid; changing a string means
    // changing the templates that use it.
    engine::TypeRegistry::Register<ParentConsentFormWindow>("ParentConsentFormWindow")
        .Field("_windowRectTransform", &ParentConsentFormWindow::_windowRectTransform)
        .Field("_darkBackground", &ParentConsentFormWindow::_darkBackground)
        .Field("_yearDropdown", &ParentConsentFormWindow::_yearDropdown)
        .Field("_continueButton", &ParentConsentFormWindow::_continueButton)
        .Field("_closeButton", &ParentConsentFormWindow::_closeButton)
        .Operation("Close", &ParentConsentFormWindow::Close);
    engine::TypeRegistry::Register<ParentConsentFormDeniedWindow>("ParentConsentFormDeniedWindow")
        .Field("_windowRectTransform", &ParentConsentFormDeniedWindow::_windowRectTransform)
        .Field("_closeButton", &ParentConsentFormDeniedWindow::_closeButton)
        .Field("_continueButton", &ParentConsentFormDeniedWindow::_continueButton)
        .Field("_darkBackground", &ParentConsentFormDeniedWindow::_darkBackground)
        .Operation("Close", &ParentConsentFormDeniedWindow::Close);
    // Close is registered as an operation, apart from the fields, under the same name for all
    // three windows.
    engine::TypeRegistry::Register<ProfileOnboardingWindow>("ProfileOnboardingWindow")
        .Field("_windowRectTransform", &ProfileOnboardingWindow::_windowRectTransform)
        .Field("_closeButton", &ProfileOnboardingWindow::_closeButton)
        .Field("_continueButton", &ProfileOnboardingWindow::_continueButton)
        .Field("_darkBackground", &ProfileOnboardingWindow::_darkBackground)
        .Operation("Close", &ProfileOnboardingWindow::Close);
});
} // namespace

} // namespace marivel

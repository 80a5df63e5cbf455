// Component types of the sign-in, sign-up, confirmation, loading and kid windows that templates
// can name.
#include "accounts/windows/ChooseProfileBadgeWindow.h"
#include "accounts/windows/ChooseProfileColorWindow.h"
#include "accounts/windows/ChooseProfileWindow.h"
#include "accounts/windows/CreateNewProfileButton.h"
#include "accounts/windows/CreateProfileWindow.h"
#include "accounts/windows/EmailConfirmationDidntWorkWindow.h"
#include "accounts/windows/EmailConfirmationWindow.h"
#include "accounts/windows/ForgotPasswordWindow.h"
#include "accounts/windows/LoadProfilesWindow.h"
#include "accounts/windows/ProfileSelectionBlock.h"
#include "accounts/windows/ProfileSelectionRow.h"
#include "accounts/windows/SignInWindow.h"
#include "accounts/windows/SignInWithEmailWindow.h"
#include "accounts/windows/SignUpWindow.h"
#include "accounts/windows/SignUpWithEmailWindow.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/templates/TypeRegistry.h"

namespace marivel {

namespace {
engine::StaticRegistrar registrar([] {
    using engine::TypeRegistry;
    TypeRegistry::Register<SignInWindow>("SignInWindow")
        .Field("_closeButton", &SignInWindow::_closeButton)
        .Field("_goBackButton", &SignInWindow::_goBackButton)
        .Field("_signInWithEmailButton", &SignInWindow::_signInWithEmailButton)
        .Field("_signInWithFacebookButton", &SignInWindow::_signInWithFacebookButton)
        .Field("_signInWithAppleId", &SignInWindow::_signInWithAppleId)
        .Field("_requestSignUpButton", &SignInWindow::_requestSignUpButton)
        .Operation("Close", &SignInWindow::Close);
    TypeRegistry::Register<SignUpWindow>("SignUpWindow")
        .Field("_closeButton", &SignUpWindow::_closeButton)
        .Field("_signUpWithEmailButton", &SignUpWindow::_signUpWithEmailButton)
        .Field("_signUpWithFacebookButton", &SignUpWindow::_signUpWithFacebookButton)
        .Field("_signUpWithAppleId", &SignUpWindow::_signUpWithAppleId)
        .Field("_requestSignInButton", &SignUpWindow::_requestSignInButton)
        .Operation("Close", &SignUpWindow::Close);
    TypeRegistry::Register<SignInWithEmailWindow>("SignInWithEmailWindow")
        .Field("_closeButton", &SignInWithEmailWindow::_closeButton)
        .Field("_goBackButton", &SignInWithEmailWindow::_goBackButton)
        .Field("_signInButton", &SignInWithEmailWindow::_signInButton)
        .Field("_forgotPasswordButton", &SignInWithEmailWindow::_forgotPasswordButton)
        .Field("_emailNameInput", &SignInWithEmailWindow::_emailNameInput)
        .Field("_passwordInput", &SignInWithEmailWindow::_passwordInput)
        .Operation("Close", &SignInWithEmailWindow::Close);
    TypeRegistry::Register<SignUpWithEmailWindow>("SignUpWithEmailWindow")
        .Field("_closeButton", &SignUpWithEmailWindow::_closeButton)
        .Field("_goBackButton", &SignUpWithEmailWindow::_goBackButton)
        .Field("_signUpButton", &SignUpWithEmailWindow::_signUpButton)
        .Field("_firstNameInput", &SignUpWithEmailWindow::_firstNameInput)
        .Field("_lastNameInput", &SignUpWithEmailWindow::_lastNameInput)
        .Field("_emailNameInput", &SignUpWithEmailWindow::_emailNameInput)
        .Field("_passwordInput", &SignUpWithEmailWindow::_passwordInput)
        .Operation("Close", &SignUpWithEmailWindow::Close);
    TypeRegistry::Register<EmailConfirmationWindow>("EmailConfirmationWindow")
        .Field("_closeButton", &EmailConfirmationWindow::_closeButton)
        .Field("_checkForConfirmationButton", &EmailConfirmationWindow::_checkForConfirmationButton)
        .Field("_didntWorkButton", &EmailConfirmationWindow::_didntWorkButton)
        .Field("_emailAddressDescription", &EmailConfirmationWindow::_emailAddressDescription)
        .Operation("Close", &EmailConfirmationWindow::Close);
    TypeRegistry::Register<EmailConfirmationDidntWorkWindow>("EmailConfirmationDidntWorkWindow")
        .Field("_windowTransform", &EmailConfirmationDidntWorkWindow::_windowTransform)
        .Field("_darkBackground", &EmailConfirmationDidntWorkWindow::_darkBackground)
        .Field("_sendEmailAgainButton", &EmailConfirmationDidntWorkWindow::_sendEmailAgainButton)
        .Field("_startOverButton", &EmailConfirmationDidntWorkWindow::_startOverButton)
        .Field("_cancelButton", &EmailConfirmationDidntWorkWindow::_cancelButton)
        .Operation("Close", &EmailConfirmationDidntWorkWindow::Close);
    TypeRegistry::Register<ForgotPasswordWindow>("ForgotPasswordWindow")
        .Field("_closeButton", &ForgotPasswordWindow::_closeButton)
        .Field("_goBackButton", &ForgotPasswordWindow::_goBackButton)
        .Field("_signUpButton", &ForgotPasswordWindow::_signUpButton)
        .Field("_emailNameInput", &ForgotPasswordWindow::_emailNameInput)
        .Operation("Close", &ForgotPasswordWindow::Close);
    TypeRegistry::Register<LoadProfilesWindow>("LoadProfilesWindow")
        .Field("itemsPerRow", &LoadProfilesWindow::itemsPerRow)
        .Field("goBackButton", &LoadProfilesWindow::goBackButton)
        .Field("primaryButton", &LoadProfilesWindow::primaryButton)
        .Field("primaryButtonLocalizer", &LoadProfilesWindow::primaryButtonLocalizer)
        .Operation("Close", &LoadProfilesWindow::Close);
    TypeRegistry::Register<ChooseProfileWindow>("ChooseProfileWindow")
        .Field("itemsPerRow", &ChooseProfileWindow::itemsPerRow)
        .Field("goBackButton", &ChooseProfileWindow::goBackButton)
        .Field("primaryButton", &ChooseProfileWindow::primaryButton)
        .Field("primaryButtonLocalizer", &ChooseProfileWindow::primaryButtonLocalizer)
        .Field("profilesContainer", &ChooseProfileWindow::profilesContainer);
    TypeRegistry::Register<ProfileSelectionRow>("ProfileSelectionRow");
    TypeRegistry::Register<ProfileSelectionBlock>("ProfileSelectionBlock")
        .Field("profileAvatarButton", &ProfileSelectionBlock::profileAvatarButton)
        .Field("profileName", &ProfileSelectionBlock::profileName)
        .Field("editBlock", &ProfileSelectionBlock::editBlock);
    TypeRegistry::Register<CreateNewProfileButton>("CreateNewProfileButton")
        .Field("button", &CreateNewProfileButton::button);
    TypeRegistry::Register<CreateProfileWindow>("CreateProfileWindow")
        .Field("goBackButton", &CreateProfileWindow::goBackButton)
        .Field("deleteButton", &CreateProfileWindow::deleteButton)
        .Field("doneButton", &CreateProfileWindow::doneButton)
        .Field("headerText", &CreateProfileWindow::headerText)
        .Field("nameInput", &CreateProfileWindow::nameInput)
        .Field("profileAvatarButton", &CreateProfileWindow::profileAvatarButton);
    TypeRegistry::Register<ChooseProfileBadgeWindow>("ChooseProfileBadgeWindow")
        .Field("goBackButton", &ChooseProfileBadgeWindow::goBackButton)
        .Field("badgeButtonTemplate", &ChooseProfileBadgeWindow::badgeButtonTemplate)
        .Field("badgeButtonListParent", &ChooseProfileBadgeWindow::badgeButtonListParent);
    TypeRegistry::Register<ChooseProfileColorWindow>("ChooseProfileColorWindow")
        .Field("goBackButton", &ChooseProfileColorWindow::goBackButton)
        .Field("doneButton", &ChooseProfileColorWindow::doneButton)
        .Field("colorButtonTemplate", &ChooseProfileColorWindow::colorButtonTemplate)
        .Field("colorButtonListParent", &ChooseProfileColorWindow::colorButtonListParent)
        .Field("profileButton", &ChooseProfileColorWindow::profileButton);
});
} // namespace

} // namespace marivel

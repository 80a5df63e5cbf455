// Registers the award pop-up and the challenge announcement for template data.
#include "core/effects/ConfettiController.h"
#include "core/localization/JSONLocalizer.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "map/progression/AwardCompleteWindow.h"
#include "map/progression/ChallengeCompleteAnnouncementWindow.h"

namespace marivel {

namespace {
// The quoted names are the link between template data and the members. Changing a string means
// changing the templates that use it, while renaming a C++ member needs only its pointer updated
// here. Each type string equals the class's TypeName() result and its TemplateName.
engine::StaticRegistrar registrar([] {
    engine::TypeRegistry::Register<AwardCompleteWindow>("AwardCompleteWindow")
        .Field("_awardNameLocalizer", &AwardCompleteWindow::_awardNameLocalizer)
        .Field("_windowTransform", &AwardCompleteWindow::_windowTransform)
        .Operation("Close", &AwardCompleteWindow::Close);
    // The confetti reference and the challenge id are left out because Awake and Initialize set
    // them at run time. Awake already attaches both operations to the buttons, and each returns at
    // once when _isFinished is set, so a template that also binds one to a click causes no second
    // closing.
    engine::TypeRegistry::Register<ChallengeCompleteAnnouncementWindow>("ChallengeCompleteAnnouncementWindow")
        .Field("rootCanvas", &ChallengeCompleteAnnouncementWindow::rootCanvas)
        .Field("titleLocalizer", &ChallengeCompleteAnnouncementWindow::titleLocalizer)
        .Field("confirmButtonLocalizer", &ChallengeCompleteAnnouncementWindow::confirmButtonLocalizer)
        .Field("challengeIconForeground", &ChallengeCompleteAnnouncementWindow::challengeIconForeground)
        .Field("challengeIconBackground", &ChallengeCompleteAnnouncementWindow::challengeIconBackground)
        .Field("confirmButton", &ChallengeCompleteAnnouncementWindow::confirmButton)
        .Field("closeButton", &ChallengeCompleteAnnouncementWindow::closeButton)
        .Field("windowTransform", &ChallengeCompleteAnnouncementWindow::windowTransform)
        .Field("darkBackground", &ChallengeCompleteAnnouncementWindow::darkBackground)
        .Operation("OnNextChallenge", &ChallengeCompleteAnnouncementWindow::OnNextChallenge)
        .Operation("Close", &ChallengeCompleteAnnouncementWindow::Close);
});
} // namespace

} // namespace marivel

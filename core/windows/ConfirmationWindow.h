#pragma once

#include "core/localization/JSONLocalizer.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

#include <memory>
#include <string>

namespace marivel {

// A yes-or-no question. A flow either subscribes to the two events or waits with
// WaitForDecision, which ends as soon as the window starts closing.
class ConfirmationWindow : public engine::Component {
public:
    static constexpr const char* TemplateName = "ConfirmationWindow";

    engine::Ref<JSONLocalizer> _titleLocalizer;
    engine::Ref<JSONLocalizer> _descriptionLocalizer;
    engine::Ref<JSONLocalizer> _yesLocalizer;
    engine::Ref<JSONLocalizer> _noLocalizer;
    engine::Ref<engine::Button> _yesButton;
    engine::Ref<engine::Button> _noButton;
    engine::Ref<engine::GameObject> _windowTransform;
    engine::Ref<engine::CanvasGroup> _darkBackground;
    // True for yes.
    bool result = false;

    engine::Event<> EventClickYesButton;
    engine::Event<> EventClickNoButton;

    // Null when the template cannot be built.
    static ConfirmationWindow* Create(const std::string& titleEntry, const std::string& descriptionEntry,
                                      const std::string& yesEntry, const std::string& noEntry);

    // Ends in the first frame in which the window has begun closing and yields the decision.
    // A window destroyed unanswered (its scene went away) ends the wait with false; the
    // routine never touches the window after that.
    engine::Routine<bool> WaitForDecision();
    bool IsFinished() const { return decision_->finished; }

    void OnClickedYesButton();
    void OnClickedNoButton();
    void Close();
    void Dispose();

    std::string TypeName() const override { return "ConfirmationWindow"; }

protected:
    void Awake() override;

private:
    // Shared with waiting routines, so they can read the outcome after the window is gone.
    struct Decision {
        bool finished = false;
        bool result = false;
    };
    static engine::Routine<bool> Wait(std::shared_ptr<Decision> decision,
                                      engine::Ref<ConfirmationWindow> window);

    std::shared_ptr<Decision> decision_ = std::make_shared<Decision>();
};

} // namespace marivel

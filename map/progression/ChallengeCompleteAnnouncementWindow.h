#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
class Image;
class Sprite;
} // namespace engine

namespace marivel {

class ConfettiController;
class JSONLocalizer;
struct Challenge;

// The celebration of a completed challenge (or of all of them) over the map: the dimming layer
// fades in at once with a confetti burst, the window itself pops in three seconds later, and
// its confirm button opens the challenges panel at the next challenge.
class ChallengeCompleteAnnouncementWindow : public engine::Component {
public:
    static constexpr const char* TemplateName = "ChallengeCompleteAnnouncementWindow";
    static constexpr const char* ConfettiTemplateName = "ConfettiController";
    static constexpr float WindowOpenDelay = 3.0f;

    engine::Ref<engine::Canvas> rootCanvas;
    engine::Ref<JSONLocalizer> titleLocalizer;
    engine::Ref<JSONLocalizer> confirmButtonLocalizer;
    engine::Ref<engine::Image> challengeIconForeground;
    engine::Ref<engine::Image> challengeIconBackground;
    engine::Ref<engine::Button> confirmButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::GameObject> windowTransform;
    engine::Ref<engine::CanvasGroup> darkBackground;
    // The confetti made for this window; absent once destroyed.
    engine::Ref<ConfettiController> confettiController;
    // The challenge announced (the app manager's current one at initialisation), or none.
    std::optional<std::string> challenge;

    // Builds the template without a parent; null when the template is missing.
    static ChallengeCompleteAnnouncementWindow* Create();
    // The announcement of a completed challenge: "app/challenge_earned", "app/next_challenge" and
    // its avatar badge.
    static ChallengeCompleteAnnouncementWindow* CreateForChallenge(const Challenge& completed);

    // Message key, confirm-button key, badge picture, and the picture behind it only when one is
    // given.
    void Initialize(const std::string& descriptionEntry, const std::string& buttonEntry,
                    const std::shared_ptr<engine::Sprite>& challengeIconForegroundSprite,
                    const std::shared_ptr<engine::Sprite>& challengeIconBackgroundSprite = nullptr);
    // Runs `call` after either button's own handler.
    void AddCloseListener(std::function<void()> call);
    // The confirm button: the challenges panel at the next challenge, the story pop-up closed,
    // then this window.
    void OnNextChallenge();
    // Starts closing once; later calls do nothing.
    void Close();
    void Dispose();

    bool IsClosing() const { return _isFinished; }

    std::string TypeName() const override { return "ChallengeCompleteAnnouncementWindow"; }

protected:
    void Awake() override;

private:
    bool _isFinished = false;
};

} // namespace marivel

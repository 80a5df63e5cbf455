#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace engine {
class Tween;
}

namespace marivel {

// A pulsing bubble on a story page that opens one of the story's questions and goes away.
class QuestionBubble : public engine::Component {
public:
    static constexpr float PulseScale = 1.2f;
    static constexpr double PulseSeconds = 2.0;

    // The id of the question it opens.
    std::string questionString = "question1";

    // Bound to the bubble's button: opens the question for the current story and removes the
    // bubble.
    void OnClick();

    std::string TypeName() const override { return "QuestionBubble"; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<engine::Tween> _pulse;
};

} // namespace marivel

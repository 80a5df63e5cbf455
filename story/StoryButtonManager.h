#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

namespace marivel {

// Connects the story scene's next and previous buttons to the story manager when it starts.
class StoryButtonManager : public engine::Component {
public:
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Button> previousButton;

    std::string TypeName() const override { return "StoryButtonManager"; }

protected:
    void Start() override;
};

} // namespace marivel

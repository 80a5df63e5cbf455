#pragma once

#include "core/registry/Link.h"

#include <memory>
#include <string>

namespace engine {
class Component;
}

namespace marivel {

// The story player's windows that the factory opens (QuestionManager).
struct IStoryWindows : LinkInterface {
    // The question window of a story's question.
    virtual void CreateQuestionWindow(int storyId, const std::string& questionId) = 0;

    static std::shared_ptr<IStoryWindows> MakeNotBuilt();
};

} // namespace marivel

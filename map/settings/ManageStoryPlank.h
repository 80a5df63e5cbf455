#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <string>

namespace marivel {

class ManageStoriesWindow;

// One row of the manage-stories list: its delete control asks, then deletes the story's
// downloaded content.
class ManageStoryPlank : public engine::Component {
public:
    int StoryNumber = 0;
    engine::Ref<ManageStoriesWindow> msw;

    // The row's delete press (bound in the row template).
    void DeleteThisStory();

    std::string TypeName() const override { return "ManageStoryPlank"; }

private:
    engine::Routine<> DeleteRoutine();
};

} // namespace marivel

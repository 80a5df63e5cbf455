/*
 * Forwards presses of two optional buttons to the story manager as page turns. The manager is
 * looked up at each press, so without one a press does nothing.
 */
#include "story/StoryButtonManager.h"

#include "engine/ui/Button.h"
#include "story/StoryManager.h"

namespace marivel {

void StoryButtonManager::Start() {
    if (nextButton) {
        nextButton->onClick.AddListener([] {
            if (StoryManager* story = StoryManager::Instance()) {
                story->NextPage();
            }
        });
    }
    if (previousButton) {
        previousButton->onClick.AddListener([] {
            if (StoryManager* story = StoryManager::Instance()) {
                story->PreviousPage();
            }
        });
    }
}

} // namespace marivel

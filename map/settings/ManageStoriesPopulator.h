#pragma once

#include "core/Singleton.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace marivel {

class ManageStoriesWindow;

// The list of the manage-stories page: one row per story that is on the device in any
// language, in story order. The instance is cleared when the list goes, so the download
// manager's refresh after a deletion reaches a list only while one is open.
class ManageStoriesPopulator : public Singleton<ManageStoriesPopulator> {
public:
    engine::Ref<engine::GameObject> optionParent;
    // The row template's name in the template registry.
    std::string plankTemplate = "ManageStoryPlank";
    std::vector<std::string> plankBackgrounds;
    std::vector<std::string> storyIcons;
    engine::Ref<ManageStoriesWindow> manageStoriesWindow;

    void RefreshStoryList();
    // Clears every downloaded bundle and the download record, reads the record again and
    // rebuilds the rows. Nothing in the app calls it.
    void ClearAllStories();

    std::string TypeName() const override { return "ManageStoriesPopulator"; }

protected:
    void Start() override;
    void OnDestroy() override;
};

} // namespace marivel

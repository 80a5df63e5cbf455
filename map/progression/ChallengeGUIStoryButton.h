#pragma once

#include "core/stories/StoryIcon.h"
#include "engine/content/AssetHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <optional>
#include <string>

namespace engine {
class Image;
}

namespace marivel {

class ChallengeGUIEntry;

// One required story of a challenge: its icon, a mark while no language of it is on the
// device, and a mark once it was read for this challenge. Pressing it chooses the challenge
// and opens the challenge's story pop-up.
class ChallengeGUIStoryButton : public engine::Component {
public:
    engine::Ref<engine::Image> iconHolder;
    engine::Ref<engine::Image> downloadIcon;
    engine::Ref<engine::Image> completeIcon;
    std::optional<StoryIcon> myStoryData;
    engine::Ref<ChallengeGUIEntry> myChallengeEntry;

    void SetStory(const StoryIcon* storyData, ChallengeGUIEntry* entry);
    void RefreshStoryButton();
    void ButtonPressed();

    std::string TypeName() const override { return "ChallengeGUIStoryButton"; }

protected:
    void OnDestroy() override;

private:
    engine::AssetHandle iconSprite_;
};

} // namespace marivel

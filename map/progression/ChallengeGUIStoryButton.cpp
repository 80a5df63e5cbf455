/*
 * Shows one required story of a challenge and hands a press on to its entry. SetStory stores the
 * entry and a copy of the story data, then RefreshStoryButton sets the two marks from the
 * downloads and the kid's progress. The refresh can be called again at any time and does not touch
 * the icon.
 */
#include "map/progression/ChallengeGUIStoryButton.h"

#include "core/assets/CatalogImage.h"
#include "core/downloads/DlcDownloadManager.h"
#include "engine/ui/Image.h"
#include "map/progression/ChallengeGUIEntry.h"
#include "map/progression/MetaProgression.h"
#include "map/progression/ScreenParts.h"

namespace marivel {

void ChallengeGUIStoryButton::SetStory(const StoryIcon* storyData, ChallengeGUIEntry* entry) {
    myChallengeEntry = engine::Ref<ChallengeGUIEntry>(entry);
    if (storyData) {
        myStoryData = *storyData;
        if (iconHolder && !storyData->iconImage.empty()) {
            // The handle is about to be overwritten, so the sprite it holds is released first. A
            // story without an icon name skips this and keeps the current picture.
            ReleaseSprite(iconSprite_);
            iconSprite_ = LoadSpriteInto(storyData->iconImage, iconHolder);
        }
    }
    RefreshStoryButton();
}

void ChallengeGUIStoryButton::RefreshStoryButton() {
    auto* entry = myChallengeEntry.Get();
    if (myStoryData) {
        auto* downloads = DlcDownloadManager::Instance();
        // Without a download manager the story counts as not downloaded, and the mark is shown.
        ScreenParts::SetShown(downloadIcon,
                              !(downloads && downloads->IsAnyDownloaded(myStoryData->storyNumber)));
        // The records hold the translated id ("story_gospel" for story 41).
        ScreenParts::SetShown(
            completeIcon,
            entry && entry->IsChallengeStoryRead(MetaProgression::TranslateStoryId(myStoryData->storyID)));
    } else {
        // A button without story data stands for the challenge as a whole: it has nothing to
        // download, and its mark follows the challenge's completion.
        ScreenParts::SetShown(downloadIcon, false);
        ScreenParts::SetShown(completeIcon, entry && entry->IsChallengeComplete());
    }
}

void ChallengeGUIStoryButton::ButtonPressed() {
    if (auto* entry = myChallengeEntry.Get(); entry && myStoryData) {
        entry->StoryButtonPressed(*myStoryData);
    }
}

void ChallengeGUIStoryButton::OnDestroy() {
    ReleaseSprite(iconSprite_);
}

} // namespace marivel

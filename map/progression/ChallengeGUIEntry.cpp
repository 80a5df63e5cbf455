/*
 * Fills one entry of the challenges strip and passes its presses up to the list. SetChallenge
 * copies the challenge, draws badge, background and text, and creates the story buttons. Those
 * buttons call back here: they ask IsChallengeStoryRead for their read mark, and a press goes
 * through StoryButtonPressed to the list together with the stored challenge. Completion is not
 * stored but asked of the kid's progress at each call.
 */
#include "map/progression/ChallengeGUIEntry.h"

#include "accounts/progress/PlayerProgress.h"
#include "core/localization/JSONLocalizer.h"
#include "core/prefabs/PrefabCacher.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "map/progression/ChallengeGUIList.h"
#include "map/progression/ChallengeGUIStoryButton.h"
#include "map/progression/ScreenParts.h"

namespace marivel {

void ChallengeGUIEntry::SetChallenge(const Challenge& challenge, ChallengeGUIList& challengeList) {
    // Stored before anything is drawn, because IsChallengeComplete below and the buttons' read
    // marks look at myChallenge. Set later, a finished challenge would get the uncompleted
    // background.
    myChallenge = challenge;
    myChallengeList = engine::Ref<ChallengeGUIList>(&challengeList);
    if (auto* badge = challengeIconForeground.Get()) {
        // A badge missing from the table leaves the template's picture.
        if (auto sprite = challengeList.GetChallengeIcon(challenge.badge_image)) {
            badge->setSprite(std::move(sprite));
        }
    }
    ScreenParts::SetPicture(challengeIconBackground.Get(), IsChallengeComplete()
                                                               ? challengeIconCompletedBackground
                                                               : challengeIconUncompletedBackground);
    if (auto* text = challengeTextLocalizer.Get()) {
        text->SetSourceAndEntryPath(LocalizationSource::App, "app/" + challenge.text);
    }
    auto* parent = storyButtonParent.Get();
    if (storyButtonTemplate.empty() || !parent) {
        return;
    }
    ScreenParts::DestroyChildren(parent);
    storyButtons.clear();
    for (const std::string& storyId : challenge.requiredStories) {
        const StoryIcon* icon = challengeList.GetStoryIcon(storyId);
        // A story without an icon gets no button, so storyButtons can be shorter than
        // requiredStories and its positions need not match.
        if (!icon) {
            continue;
        }
        auto* button =
            PrefabCacher::CreateInstance<ChallengeGUIStoryButton>(storyButtonTemplate, &parent->transform());
        if (!button) {
            continue;
        }
        button->gameObject()->setName(storyId);
        button->SetStory(icon, this);
        storyButtons.emplace_back(button);
    }
}

// Renews only the marks on the story buttons; the background keeps the picture SetChallenge chose.
void ChallengeGUIEntry::RefreshGUIEntry() {
    for (auto& button : storyButtons) {
        if (auto* b = button.Get()) {
            b->RefreshStoryButton();
        }
    }
}

void ChallengeGUIEntry::StoryButtonPressed(const StoryIcon& storyData) {
    if (auto* list = myChallengeList.Get(); list && myChallenge) {
        list->StoryButtonPressed(*myChallenge, storyData);
    }
}

void ChallengeGUIEntry::ShofarClicked() {
    if (auto* list = myChallengeList.Get()) {
        list->AllChallengesButtonPressed();
    }
}

// Answers false without a progress record or before SetChallenge, so missing data never shows as
// read.
bool ChallengeGUIEntry::IsChallengeStoryRead(const std::string& storyID) const {
    PlayerProgress* progress = ScreenParts::Progress();
    return progress && myChallenge &&
           progress->IsChallengeStoryRead(ScreenParts::InfoOf(*myChallenge), storyID);
}

bool ChallengeGUIEntry::IsChallengeComplete() const {
    PlayerProgress* progress = ScreenParts::Progress();
    return progress && myChallenge && progress->IsChallengeComplete(ScreenParts::InfoOf(*myChallenge));
}

std::optional<std::string> ChallengeGUIEntry::ChallengeID() const {
    return myChallenge ? std::optional(myChallenge->id) : std::nullopt;
}

} // namespace marivel

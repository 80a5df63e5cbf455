/*
 * Builds the strip of challenge entries and serves them while it is shown. Each enabling restarts
 * Build, which replaces the entries, waits a frame and then scrolls. Entries and their buttons
 * take pictures and story icons from the two tables held here, and their presses come back here to
 * set the model's current challenge and open the story pop-up. A scroll target asked for early
 * waits in challengeToScrollToWhenOpened, where -1 means none.
 */
#include "map/progression/ChallengeGUIList.h"

#include "accounts/progress/PlayerProgress.h"
#include "core/LocalizationManager.h"
#include "core/assets/AssetManager.h"
#include "core/localization/JSONLocalizer.h"
#include "core/prefabs/PrefabCacher.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "map/progression/ChallengeCompleteAnnouncementWindow.h"
#include "map/progression/ChallengeGUIEntry.h"
#include "map/progression/ChallengeGUIStoryPanel.h"
#include "map/progression/MetaProgression.h"
#include "map/progression/ScreenParts.h"

#include <algorithm>

namespace marivel {

void ChallengeGUIList::OnEnable() {
    if (auto* header = headerLocalizer.Get()) {
        header->SetSourceAndEntryPath(LocalizationSource::App, HeaderEntry);
    }
    PopulateChallengeList();
}

void ChallengeGUIList::PopulateChallengeList() {
    // A build still waiting for its frame is stopped first, so that it cannot scroll the strip
    // after the new one has started.
    StopRoutine("Build");
    StartRoutine("Build", Build());
}

engine::Routine<> ChallengeGUIList::Build() {
    auto* parent = challengeListParent.Get();
    MetaProgression* model = MetaProgression::Instance();
    if (!parent || challengeGUIEntryTemplate.empty() || !model) {
        co_return;
    }
    ScreenParts::DestroyChildren(parent->gameObject());
    challengeGUIEntrys.clear();
    PlayerProgress* progress = ScreenParts::Progress();
    int firstUncompleted = -1;
    for (const Challenge* challenge : model->GetAllChallenges()) {
        // The shofar challenge is told apart by its id, not by its place in the model's list.
        const bool last = challenge->id == MetaProgression::lastChallengeShofarId;
        auto* entry = PrefabCacher::CreateInstance<ChallengeGUIEntry>(
            last ? challengeGUIEntryTemplate_AllChallenges : challengeGUIEntryTemplate, &parent->transform());
        if (!entry) {
            continue;
        }
        entry->gameObject()->setName(challenge->id);
        entry->SetChallenge(*challenge, *this);
        // The index is the entry's place in challengeGUIEntrys, taken before it is added, so
        // entries that could not be created are not counted. With three finished entries already
        // in the list, an unfinished fourth gives 3. Without a progress record the first entry
        // counts as unfinished, which gives 0.
        if (firstUncompleted < 0 &&
            !(progress && progress->IsChallengeComplete(ScreenParts::InfoOf(*challenge)))) {
            firstUncompleted = static_cast<int>(challengeGUIEntrys.size());
        }
        challengeGUIEntrys.emplace_back(entry);
    }
    // Set before the scroll below, since ScrollToChallenge would otherwise only store the index
    // again.
    challengeListPopulated = true;
    co_await engine::NextFrame{};
    // A requested index wins over the first unfinished one. When all challenges are complete
    // firstUncompleted is still -1, and max turns it into 0, the start of the strip.
    ScrollToChallenge(challengeToScrollToWhenOpened >= 0 ? challengeToScrollToWhenOpened
                                                         : std::max(firstUncompleted, 0));
    // The request is used up, so the next build goes back to the first unfinished challenge unless
    // a new one is made.
    challengeToScrollToWhenOpened = -1;
}

// Searches the entries built so far and leaves the index for the next Build to use; it does not
// scroll. When no entry has the challenge's id, an earlier request stays as it was.
void ChallengeGUIList::CalculateIndexToScrollTo(const Challenge& challenge) {
    for (std::size_t i = 0; i < challengeGUIEntrys.size(); ++i) {
        auto* entry = challengeGUIEntrys[i].Get();
        if (entry && entry->ChallengeID() == challenge.id) {
            challengeToScrollToWhenOpened = static_cast<int>(i);
            return;
        }
    }
}

// Moves the strip so that the entry at the index comes to the leading edge. Before the first build
// has filled the strip, the index is only kept, and Build scrolls to it.
void ChallengeGUIList::ScrollToChallenge(int index) {
    if (!challengeListPopulated) {
        challengeToScrollToWhenOpened = index;
        return;
    }
    auto* parent = challengeListParent.Get();
    // Without entries there is no width to scroll by.
    if (!parent || parent->gameObject()->childCount() == 0) {
        return;
    }
    auto* first = parent->gameObject()->GetChild(0)->GetComponent<engine::RectTransform>();
    if (!first) {
        return;
    }
    const float w = first->rect().width;
    engine::UiSystem::Layout();
    // All entries are taken to be as wide as the first. With entries 200 wide, index 3 gives x =
    // -600 from left to right. From right to left, in a strip 2000 wide, it gives 200 * 4 - 2000 =
    // -1200, as the offset is counted from the other end.
    const float x = LocalizationManager::IsTextRightToLeft()
                        ? w * static_cast<float>(index + 1) - parent->rect().width
                        : -w * static_cast<float>(index);
    parent->setAnchoredPosition({x, parent->anchoredPosition().y});
}

std::shared_ptr<engine::Sprite> ChallengeGUIList::GetChallengeIcon(const std::string& imageName) const {
    if (!imageAssociationList.Exists(imageName)) {
        return nullptr;
    }
    return engine::SpriteLibrary::Find(imageAssociationList.Get(imageName));
}

// The pointer leads into loadedIcons_, which SetStoryAssociations empties, so whoever needs the
// icon for longer must copy it, as the story button does.
const StoryIcon* ChallengeGUIList::GetStoryIcon(const std::string& storyName) {
    if (!storyAssociationList.Exists(storyName)) {
        return nullptr;
    }
    if (!loadedIcons_.Exists(storyName)) {
        std::optional<StoryIcon> icon;
        const std::string& key = storyAssociationList.Get(storyName);
        try {
            icon = AssetManager::GetJsonAsTypeSynchronous<StoryIcon>(key);
        } catch (const std::exception& e) {
            engine::Log::Error("The story icon asset \"" + key + "\" of " + storyName +
                               " did not load: " + e.what());
        }
        // A failed load is kept too, as an empty optional, so a broken asset is tried and logged
        // once and not at every build.
        loadedIcons_.Add(storyName, icon);
    }
    const auto& icon = loadedIcons_.Get(storyName);
    return icon ? &*icon : nullptr;
}

void ChallengeGUIList::StoryButtonPressed(const Challenge& challenge, const StoryIcon& storyData) {
    if (MetaProgression* model = MetaProgression::Instance()) {
        // The challenge is made current before the pop-up opens; closing the pop-up with its
        // cancel argument gives it up again. The model's own object is looked up by id, because
        // the entry passes its copy.
        model->SetCurrentChallenge(model->GetChallenge(challenge.id), storyData.storyID);
    }
    if (auto* panel = challengeGUIStoryPanel.Get()) {
        panel->OpenPanel(storyData, *this);
    }
}

void ChallengeGUIList::AllChallengesButtonPressed() {
    engine::Log::Info("All challenges button pressed.");
    PlayerProgress* progress = ScreenParts::Progress();
    if (!progress || !progress->IsSpecialShofarChallengeRequirementsComplete()) {
        return;
    }
    // The challenge is completed before the window is created, so the progress does not depend on
    // the announcement being shown.
    progress->CheckAndCompleteShofarChallenge();
    auto* window = ChallengeCompleteAnnouncementWindow::Create();
    if (!window) {
        return;
    }
    window->Initialize(std::string(MetaProgression::lastChallengeCompleteMessageLocalizationKey),
                       std::string(MetaProgression::lastChallengeCompleteButtonLocalizationKey),
                       engine::SpriteLibrary::Find(allChallengesCompleteIconForeground),
                       engine::SpriteLibrary::Find(allChallengesCompleteIconBackground));
    // The window can outlast this panel, so its listener holds a Ref and checks it instead of
    // capturing this.
    engine::Ref<ChallengeGUIList> self(this);
    window->AddCloseListener([self] {
        if (auto* list = self.Get()) {
            list->AllChallengesCompleteAnnouncementWindowClosed();
        }
    });
}

void ChallengeGUIList::SetImageAssociations(std::vector<ChallengeTableEntry> entries) {
    imageAssociationList = {};
    for (auto& entry : entries) {
        imageAssociationList.Add(entry.key, entry.value);
    }
}

void ChallengeGUIList::SetStoryAssociations(std::vector<ChallengeTableEntry> entries) {
    storyAssociationList = {};
    // The icons are cached by story id and not by asset key, so after a change of table an old
    // icon would still be found for a story that now maps to another asset.
    loadedIcons_ = {};
    for (auto& entry : entries) {
        storyAssociationList.Add(entry.key, entry.value);
    }
}

} // namespace marivel

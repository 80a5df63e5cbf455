/*
 * Builds the awards panel by emptying the parent and creating one row or spacer per definition in
 * the model. Start does the first fill, and OnEnable repeats it only when the parent already has
 * children. Since each build clears the old rows first, repeated calls don't duplicate them.
 */
#include "map/progression/AwardGUIList.h"

#include "core/localization/JSONLocalizer.h"
#include "core/prefabs/PrefabCacher.h"
#include "engine/core/GameObject.h"
#include "map/progression/AwardGUIEntry.h"
#include "map/progression/MetaProgression.h"
#include "map/progression/ScreenParts.h"

namespace marivel {

void AwardGUIList::OnEnable() {
    if (auto* parent = awardListParent.Get(); parent && parent->childCount() > 0) {
        PopulateAwardList();
    }
    if (auto* header = headerLocalizer.Get()) {
        header->SetSourceAndEntryPath(LocalizationSource::App, HeaderEntry);
    }
}

void AwardGUIList::Start() {
    PopulateAwardList();
}

void AwardGUIList::PopulateAwardList() {
    auto* parent = awardListParent.Get();
    if (!parent || awardGUIEntryTemplate.empty()) {
        return;
    }
    ScreenParts::DestroyChildren(parent);
    // The references go together with the rows they point to. This happens before the model is
    // looked up, so without a model the panel is left empty.
    awardGUIEntrys.clear();
    MetaProgression* model = MetaProgression::Instance();
    if (!model) {
        return;
    }
    for (const Achievement& achievement : model->appDataAchievements) {
        if (achievement.achievement_id == awardSpaceID) {
            PrefabCacher::CreateInstance<engine::Transform>(awardGUISpaceTemplate, &parent->transform());
            continue;
        }
        auto* entry =
            PrefabCacher::CreateInstance<AwardGUIEntry>(awardGUIEntryTemplate, &parent->transform());
        // A row that can't be created is skipped and the remaining achievements are still listed.
        if (!entry) {
            continue;
        }
        entry->gameObject()->setName(achievement.achievement_id);
        entry->SetAward(achievement);
        awardGUIEntrys.emplace_back(entry);
    }
}

} // namespace marivel

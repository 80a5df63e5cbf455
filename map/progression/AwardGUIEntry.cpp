/*
 * Fills one awards row from an achievement definition and the kid's stored record. SetAward keeps
 * a copy of the definition, points the name at its text table and then calls RefreshGUIEntry. The
 * refresh reads the definition only from that copy, so it can be repeated alone to pick up newer
 * progress.
 */
#include "map/progression/AwardGUIEntry.h"

#include "accounts/progress/PlayerProgress.h"
#include "core/localization/JSONLocalizer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "map/progression/ScreenParts.h"

namespace marivel {

void AwardGUIEntry::SetAward(const Achievement& achievement) {
    achievementAppData = achievement;
    if (auto* name = awardNameLocalizer.Get()) {
        // The id selects the table, while the name supplies the key inside it.
        if (achievement.achievement_id.rfind(StoryAchievementPrefix, 0) == 0) {
            name->SetSourceAndEntryPath(LocalizationSource::Stories,
                                        "stories/" + achievement.achievement_name);
        } else {
            name->SetSourceAndEntryPath(LocalizationSource::App, "app/" + achievement.achievement_name);
        }
    }
    RefreshGUIEntry();
}

void AwardGUIEntry::RefreshGUIEntry() {
    auto* text = awardProgressText.Get();
    auto* bar = awardProgressBar.Get();
    // A refresh before the first SetAward also ends here, since no achievement is stored yet.
    if (!text || !achievementAppData || !bar) {
        engine::Log::Error("AwardGUIEntry not properly configured, missing references.");
        return;
    }
    const Achievement& achievement = *achievementAppData;
    const Achievement::Level* highest = achievement.GetHighestLevel();
    std::string key = "app/" + (highest ? highest->description : std::string());

    int progress = 0;
    int starsEarned = 0;
    float fill = 0;
    // With no progress object or no record for this id, the zeros above stay and the row is drawn
    // as not started.
    if (PlayerProgress* kid = ScreenParts::Progress()) {
        if (const AchievementProgress* record = kid->GetAchievementProgress(achievement.achievement_id)) {
            progress = record->progress;
            starsEarned = record->stars;
            fill = achievement.NormalizedProgress(progress);
        }
    }

    std::string bar_picture = progressBarUnfinished;
    std::string suffix = " - " + ScreenParts::Fraction(progress, achievement.MaxProgressRequired());
    // Completion is worked out from the progress, whereas the star pictures below follow the star
    // count stored in the record. An achievement without levels takes this branch too.
    if (achievement.AllStarsEarned(progress)) {
        bar_picture = progressBarFinished;
        key = CompleteEntry;
        suffix.clear();
        fill = 1;
    }
    ScreenParts::SetText(text, ScreenParts::AppText(key).value_or(MissingText) + suffix);
    ScreenParts::SetPicture(bar, bar_picture);
    bar->fillAmount = fill;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        // With 2 stars earned and three pictures, indexes 0 and 1 are shown and index 2 is hidden.
        ScreenParts::SetShown(stars[i], static_cast<int>(i) < starsEarned);
    }
}

void AwardGUIEntry::SetBackground(const std::string& newBackgroundSprite) {
    ScreenParts::SetPicture(backgroundImage.Get(), newBackgroundSprite);
}

} // namespace marivel

/*
 * Shows one story's state on its icon, from three sources: the story icon asset, the download
 * record and the player's achievements. The asset comes either from storyIconKey through LoadAsset
 * or ready-made through SetStoryIcon, and the drawing methods return early while there is none.
 * Start calls UpdateDisplay once the app's start-up has completed; it redraws art, badge, overlay
 * and stars together. Between those calls, OnEnable refreshes the overlay and a progress event
 * refreshes the stars.
 */
#include "map/StoryIconDisplay.h"

#include "accounts/UserDataManager.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/assets/AssetManager.h"
#include "core/assets/CatalogImage.h"
#include "core/downloads/DlcDownloadManager.h"
#include "core/sound/SoundController.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "map/progression/MetaProgression.h"

#include <algorithm>

namespace marivel {

namespace {

std::string TitleNarrationPath(int storyNumber) {
    return "sounds/narration_story" + std::to_string(storyNumber) + "_title.mp3";
}

} // namespace

void StoryIconDisplay::Awake() {
    if (auto* label = _editorText.Get()) {
        engine::Destroy(label);
    }
}

const std::optional<StoryIcon>& StoryIconDisplay::GetStoryIcon() {
    LoadAsset();
    return storyIcon;
}

// Does nothing while an asset is present, a load was already tried, the key is empty or the
// catalog is not ready. An early call before the catalog is ready does not count as a try, so a
// later one can still load.
void StoryIconDisplay::LoadAsset() {
    if (storyIcon || assetTried || storyIconKey.empty() ||
        !engine::ContentCatalog::Instance().IsInitialized()) {
        return;
    }
    // Set before the load, so an asset that fails is logged once and not read again on every call.
    assetTried = true;
    try {
        storyIcon = AssetManager::GetJsonAsTypeSynchronous<StoryIcon>(storyIconKey);
    } catch (const std::exception& e) {
        engine::Log::Error("The story icon \"" + gameObject()->name() + "\" has no asset: " + e.what());
    }
}

void StoryIconDisplay::OnEnable() {
    // Before the download manager is initialized the overlay is left alone; UpdateDisplay sets it
    // later.
    if (auto* downloads = DlcDownloadManager::Instance(); downloads && downloads->IsInitialized()) {
        RefreshAudioPresentStatus();
    }
    // An id of 0 means not subscribed. The check keeps a repeated enable from adding a second
    // subscription.
    if (!starsSubscription_) {
        starsSubscription_ = MetaProgression::playerProgressUpdated.Subscribe([this] { UpdateStars(); });
    }
}

void StoryIconDisplay::OnDisable() {
    if (starsSubscription_) {
        MetaProgression::playerProgressUpdated.Unsubscribe(starsSubscription_);
        starsSubscription_ = 0;
    }
}

void StoryIconDisplay::Start() {
    if (GameManager::startupRan) {
        UpdateDisplay();
        return;
    }
    // Start-up is still running, so drawing waits for its event. The handler unsubscribes itself,
    // so it draws once, and the Ref covers an icon that is gone by then.
    engine::Ref<StoryIconDisplay> self(this);
    startupSubscription_ = GameManager::OnStartupComplete().Subscribe([self] {
        if (auto* icon = self.Get()) {
            GameManager::OnStartupComplete().Unsubscribe(icon->startupSubscription_);
            icon->startupSubscription_ = 0;
            icon->UpdateDisplay();
        }
    });
}

void StoryIconDisplay::OnDestroy() {
    // Drops the stars subscription, whose callback holds a raw this and must not outlive the icon.
    OnDisable();
    if (startupSubscription_) {
        GameManager::OnStartupComplete().Unsubscribe(startupSubscription_);
        startupSubscription_ = 0;
    }
    ReleaseSprites();
}

void StoryIconDisplay::ReleaseSprites() {
    for (auto& handle : sprites_) {
        ReleaseSprite(handle);
    }
    sprites_.clear();
}

void StoryIconDisplay::SetStoryIcon(const StoryIcon& icon) {
    // With the asset set here, LoadAsset returns at once and storyIconKey is not read.
    storyIcon = icon;
    UpdateDisplay();
}

std::string StoryIconDisplay::BadgeSpriteFor(ActivityType type) const {
    switch (type) {
    case ActivityType::StoryMixup:
        return sceneArrangeIcon;
    case ActivityType::MemoryMatch:
        return memoryMatchIcon;
    case ActivityType::ColoringPage:
        return coloringPageIcon;
    case ActivityType::StickerSheet:
        return stickerSheetIcon;
    }
    return {};
}

void StoryIconDisplay::UpdateDisplay() {
    LoadAsset();
    if (!storyIcon) {
        return;
    }
    RefreshAudioPresentStatus();
    // UpdateDisplay can run many times; releasing the old handles first keeps sprites_ from
    // growing with each redraw.
    ReleaseSprites();
    // The art and its shadow show the same sprite, but each holder gets a handle of its own, so
    // both have to be released.
    for (auto* image : {iconImageHolder.Get(), shadowImageHolder.Get()}) {
        if (image && !storyIcon->iconImage.empty()) {
            sprites_.push_back(LoadSpriteInto(storyIcon->iconImage, engine::Ref<engine::Image>(image)));
        }
    }
    storyPanelIconScale = storyIcon->storyPanelIconScale;
    // Any other activity value leaves the badge as it is.
    std::string badge = BadgeSpriteFor(storyIcon->activityType);
    if (!badge.empty() && activityImage) {
        sprites_.push_back(LoadSpriteInto(badge, activityImage));
    }
    UpdateStars();
}

// Sets the overlay from the download record first. CheckIfStoryNeedsDownload comes last because
// for story 1 it may take the overlay off again.
void StoryIconDisplay::RefreshAudioPresentStatus() {
    auto* downloads = DlcDownloadManager::Instance();
    LoadAsset();
    if (!downloads || !storyIcon) {
        return;
    }
    if (downloads->IsAnyDownloaded(storyIcon->storyNumber)) {
        DeactivateOverlayImage();
    } else {
        ActivateOverlayImage();
    }
    CheckIfStoryNeedsDownload();
}

// Needs storyIcon to be set, as it is dereferenced without a test; RefreshAudioPresentStatus
// checks it before calling.
void StoryIconDisplay::CheckIfStoryNeedsDownload() {
    const int story = storyIcon->storyNumber;
    std::string key;
    try {
        // The story's string table is cached before the audio name is looked up. If either step
        // throws, the overlay stays as the download record left it.
        LocalizationManager::CacheStoryJson(story);
        auto file = SoundController::GetLocalizedStoryAudioFileName(story, TitleNarrationPath(story));
        key = file ? AssetManager::GetAssetLoadingName(*file) : std::string();
    } catch (const std::exception& e) {
        engine::Log::Error("Story " + std::to_string(story) +
                           " has no string table for its icon: " + e.what());
        return;
    }
    // Story 1 can come with the app: the catalog, not the record, says whether it is here.
    if (story != GameManager::Story1Number || key.empty()) {
        return;
    }
    auto& catalog = engine::ContentCatalog::Instance();
    // A key without catalog locations has nothing to fetch, so the overlay comes off.
    if (catalog.Locations(key).empty()) {
        DeactivateOverlayImage();
        return;
    }
    // Size 0 means nothing is left to download. An unknown size, or one above 0, keeps the overlay
    // as it was.
    if (auto size = catalog.DownloadSize(key); size && *size == 0) {
        DeactivateOverlayImage();
    }
}

void StoryIconDisplay::UpdateStars() {
    if (starIcons.empty() || !storyIcon) {
        return;
    }
    // The stars are all switched off first, so an icon without an achievement or progress shows
    // none, and a lower count leaves no old star lit.
    for (auto& star : starIcons) {
        if (auto* image = star.Get()) {
            image->gameObject()->SetActive(false);
        }
    }
    auto* progression = MetaProgression::Instance();
    const std::string storyId = MetaProgression::TranslateStoryId(storyIcon->storyID);
    const Achievement* achievement = progression ? progression->GetAchievementForStoryId(storyId) : nullptr;
    if (!achievement) {
        engine::Log::Error("Couldn't find an achievement for storyId " + storyId);
        return;
    }
    PlayerProgress* progress = UserDataManager::CurrentKidProgress();
    AchievementProgress* earned =
        progress ? progress->GetAchievementProgress(achievement->achievement_id) : nullptr;
    if (!earned) {
        return;
    }
    // Keeps the loop inside starIcons: with three star images, 5 earned stars light 3, and a
    // negative count lights none.
    const int shown = std::clamp(earned->stars, 0, static_cast<int>(starIcons.size()));
    for (int i = 0; i < shown; ++i) {
        if (auto* image = starIcons[i].Get()) {
            image->gameObject()->SetActive(true);
        }
    }
}

void StoryIconDisplay::ActivateOverlayImage() {
    if (auto* overlay = overlayImageHolder.Get()) {
        overlay->setEnabled(true);
    }
}

void StoryIconDisplay::DeactivateOverlayImage() {
    if (auto* overlay = overlayImageHolder.Get()) {
        overlay->setEnabled(false);
    }
}

void StoryIconDisplay::Click() {
    // The button on the icon's own object is preferred; a child's button is the fallback.
    auto* button = gameObject()->GetComponent<engine::Button>();
    if (!button) {
        button = gameObject()->GetComponentInChildren<engine::Button>();
    }
    if (!button) {
        engine::Log::Error("The story icon \"" + gameObject()->name() + "\" has no button to press");
        return;
    }
    button->Press();
}

} // namespace marivel

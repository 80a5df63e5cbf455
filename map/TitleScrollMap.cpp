/*
 * Decides at start-up whether the intro banner is shown, fills it with logos for the current
 * language, and holds the map at a fixed scroll position while the component lives. Awake hides
 * everything and waits for the start-up event; the handler then updates the stored start count and
 * date and either removes the object or reveals the banner. BannerFinished ends a shown banner.
 * Callbacks that can arrive late hold a Ref to the component and do nothing once it has gone.
 */
#include "map/TitleScrollMap.h"

#include "accounts/UserDataManager.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/PlayerPrefs.h"
#include "core/assets/CatalogImage.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/json/DateTime.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "map/BannerAnimator.h"

namespace marivel {

namespace {

constexpr const char* kJustLoaded = "JustLoaded";

// Whole days since 0001-01-01 of a date-time's clock reading.
std::int64_t DayNumber(const engine::json::DateTime& date) {
    // Integer division drops the time of day, so 23:59 and 00:01 the next morning are one day
    // apart.
    return date.Ticks() / engine::json::DateTime::TicksPerDay;
}

// The local date today, time of day dropped.
engine::json::DateTime Today() {
    const engine::LocalDateTime now = engine::WallClock::Now();
    auto reading = engine::json::DateTime::FromSystemTime(now.utc, static_cast<int>(now.offset.count()));
    return engine::json::DateTime::FromParts(reading.Year(), reading.Month(), reading.Day(), 0, 0, 0)
        .value_or(engine::json::DateTime());
}

} // namespace

void TitleScrollMap::Awake() {
    // Animator and banner stay off until the start-up handler has decided, so nothing flashes up
    // before a removal.
    if (auto* animator = _animator.Get()) {
        animator->setEnabled(false);
    }
    if (auto* banner = _banner.Get()) {
        banner->SetActive(false);
    }
    if (GameManager::startupRan) {
        // The banner belongs to the first start-up of a run.
        RemoveBanner();
        return;
    }
    engine::Ref<TitleScrollMap> self(this);
    startupSubscription_ = GameManager::OnStartupComplete().Subscribe([self] {
        if (auto* banner = self.Get()) {
            banner->GameManager_OnStartupComplete();
        }
    });
}

void TitleScrollMap::GameManager_OnStartupComplete() {
    // Unsubscribing first and zeroing the id makes this run once, and tells OnDestroy that there
    // is nothing left to unsubscribe.
    GameManager::OnStartupComplete().Unsubscribe(startupSubscription_);
    startupSubscription_ = 0;
    RunStartupAnimationAndScroll();
}

void TitleScrollMap::OnDestroy() {
    if (startupSubscription_) {
        GameManager::OnStartupComplete().Unsubscribe(startupSubscription_);
        startupSubscription_ = 0;
    }
    ReleaseSprite(logo1_);
    ReleaseSprite(logo3_);
}

void TitleScrollMap::RemoveBanner() {
    engine::Destroy(gameObject());
}

void TitleScrollMap::RunStartupAnimationAndScroll() {
    // Counted before the inactivity check, so a reset below leaves the count at 0 and not at 1.
    UserDataManager::SetStartUpCount(UserDataManager::StartUpCount() + 1);
    const engine::json::DateTime today = Today();
    const engine::json::DateTime last = UserDataManager::LastDateStarted();
    if (DayNumber(last) != DayNumber(today)) {
        // A last start after today (a clock set back) gives a negative gap: no reset.
        const std::int64_t days = DayNumber(today) - DayNumber(last);
        // With a limit of 7, a last start on the 1st and a start on the 8th give 7 days and reset;
        // a start on the 7th gives 6 and does not.
        if (days >= _showBannerAfterNDayesOfInactivity) {
            UserDataManager::SetHideIntroBanner(false);
            UserDataManager::SetStartUpCount(0);
        }
        UserDataManager::SetLastDateStarted(today);
    }
    const int count = UserDataManager::StartUpCount();
    engine::Log::Info("MRV Has been started on " + std::to_string(count) + "times.");
    // A banner not yet marked hidden is shown whatever the count. Once marked, it returns on
    // multiples of the interval: with 5, start 10 shows it and start 11 removes it. An interval of
    // 0 or less means no repeats, and testing that first also keeps the remainder from dividing by
    // zero.
    if (UserDataManager::HideIntroBanner() &&
        (_showBannerAfterNStartUps <= 0 || count % _showBannerAfterNStartUps != 0)) {
        RemoveBanner();
        return;
    }
    if (auto* banner = _banner.Get()) {
        banner->SetActive(true);
    }
    if (auto* animator = _animator.Get()) {
        animator->setEnabled(true);
    }
    // Set only after the decision above, so this start still shows the banner and later ones go by
    // the count.
    UserDataManager::SetHideIntroBanner(true);
    if (auto* logo = _splashLogo1.Get()) {
        // Fully transparent until showLogo1 runs, so the logo already in place is not seen being
        // swapped for the translated one.
        logo->color = engine::Color{1, 1, 1, 0};
    }
    auto& catalog = engine::ContentCatalog::Instance();
    if (!catalog.IsInitialized()) {
        return;
    }
    const std::string lang =
        LocalizationManager::LanguageName(LocalizationManager::Instance().GetCurrentLanguageCode());
    const std::string key1 = "splash_screen_1" + lang;
    engine::Ref<TitleScrollMap> self(this);
    // Ignores whether the load worked: the logo becomes opaque either way, and the same function
    // serves when the catalog has no translated key.
    auto showLogo1 = [self](bool) {
        auto* banner = self.Get();
        if (!banner) {
            return;
        }
        if (auto* logo = banner->_splashLogo1.Get()) {
            logo->color = engine::Color{1, 1, 1, 1};
        }
        if (auto* object = banner->_banner.Get()) {
            object->SetActive(true);
        }
        if (auto* animator = banner->_animator.Get()) {
            animator->setEnabled(true);
        }
    };
    if (catalog.HasKey(key1, engine::AssetType::Sprite)) {
        // The handle is kept in a member so that OnDestroy can release the sprite.
        logo1_ = LoadSpriteInto(key1, _splashLogo1, showLogo1);
    } else {
        engine::Log::Info("No Translated Image for splash_screen_1" + lang + " found. Using default image.");
        showLogo1(false);
    }
    const std::string key3 = "splash_screen_3" + lang;
    if (catalog.HasKey(key3, engine::AssetType::Sprite)) {
        logo3_ = LoadSpriteInto(key3, _splashLogo3, [key3](bool loaded) {
            if (!loaded) {
                engine::Log::Info("No translated image for " + key3 + ". Using default.");
            }
        });
    } else {
        engine::Log::Info("No translated image for " + key3 + ". Using default.");
    }
}

void TitleScrollMap::Update() {
    // The scroller is looked up again on each update until it is found.
    if (!_menuMapScroller) {
        if (auto* scroll = engine::GameObject::Find("MapScroll")) {
            _menuMapScroller = engine::Ref<engine::ScrollRect>(scroll->GetComponent<engine::ScrollRect>());
        }
    }
    if (auto* scroller = _menuMapScroller.Get()) {
        // Written on every update, so other scrolling cannot move the map away. Right-to-left text
        // mirrors the position: an offset of 0.25 becomes 0.75.
        scroller->setHorizontalNormalizedPosition(LocalizationManager::IsTextRightToLeft() ? 1 - ScrollOffset
                                                                                           : ScrollOffset);
    }
}

void TitleScrollMap::BannerFinished() {
    auto& prefs = PlayerPrefs::Get();
    // The key is deleted and saved before the object is removed, so the change is already stored
    // when the banner goes.
    prefs.DeleteKey(kJustLoaded);
    prefs.Save();
    RemoveBanner();
}

} // namespace marivel

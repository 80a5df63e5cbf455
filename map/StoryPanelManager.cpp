/*
 * Flies one story icon at a time between the map and the pop-up built for it. Opening records the
 * icon's place and scale, moves it under the pop-up canvas and tweens it together with the panel's
 * art; closing runs towards those recorded values. The open flag is raised before the pop-up is
 * created and stays up until the closing animation has finished, so an open request during either
 * animation is ignored. Map scrolling is off for the same span, and the running tweens share one
 * list so that a close can cut an opening short.
 */
#include "map/StoryPanelManager.h"

#include "analytics/Facade.h"
#include "analytics/StoryPopupLoad.h"
#include "core/GameManager.h"
#include "core/prefabs/PrefabCacher.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "map/StoryIconDisplay.h"
#include "map/StoryPanelDisplay.h"

namespace marivel {

namespace {

// Depth-first search in child order: a child is tested before its own descendants, and the first
// match wins. The root itself is not tested, and no match gives null.
engine::GameObject* FindDescendant(engine::GameObject& root, const std::string& name) {
    for (auto* child : root.children()) {
        if (child->name() == name) {
            return child;
        }
        if (auto* found = FindDescendant(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// Divides axis by axis. A zero divisor counts as 1, so 0.5 over 0 stays 0.5 instead of becoming
// infinite.
engine::Vec3 Divide(engine::Vec3 a, engine::Vec3 b) {
    auto safe = [](float x) { return x == 0 ? 1.0f : x; };
    return {a.x / safe(b.x), a.y / safe(b.y), a.z / safe(b.z)};
}

} // namespace

StoryPanelDisplay* StoryPanelManager::Panel() const {
    auto* panel = _panel.Get();
    return panel ? panel->GetComponent<StoryPanelDisplay>() : nullptr;
}

// Tweens that ended by themselves stay in the list until it is cleared, hence the activity test
// before each kill.
void StoryPanelManager::KillTweens() {
    for (auto& tween : tweens_) {
        if (tween && tween->IsActive()) {
            tween->Kill();
        }
    }
    tweens_.clear();
}

void StoryPanelManager::OpenPanel(StoryIconDisplay& storyIcon, bool InstaOpenMuted) {
    if (_isPanelopen) {
        return;
    }
    auto* canvas = PopUpCanvas.Get();
    if (!canvas || !storyIcon.GetStoryIcon()) {
        engine::Log::Error(
            "The story pop-up cannot open: " +
            std::string(!canvas ? "the map has no pop-up canvas" : "the icon has no story asset"));
        return;
    }
    // Zero selects the branch below that puts everything straight into its final pose and starts
    // no title intro. The dim fade keeps its own DimTime either way.
    const double d = InstaOpenMuted ? 0.0 : TWEEN_TIME;
    engine::GameObject& icon = *storyIcon.gameObject();

    storyIcon.DeactivateOverlayImage();
    _isPanelopen = true;
    _activeIcon = engine::Ref<engine::GameObject>(&icon);
    // The position is in world space and stays valid under another parent. The scale is relative
    // to the icon's present parent, so ClosePanel has to convert it before tweening back.
    _iconArtHomePosition = icon.transform().position();
    _iconArtHomeScale = icon.transform().localScale();
    if (auto* scroll = mapScrollRect.Get()) {
        scroll->setEnabled(false);
    }

    auto* display = PrefabCacher::CreateInstance<StoryPanelDisplay>(storyPanelTemplate, nullptr);
    if (!display) {
        engine::Log::Error("The story pop-up template \"" + storyPanelTemplate + "\" gave no pop-up");
        // Takes back what was done so far, so that the map scrolls again and the next press can
        // retry. The remembered icon may stay, since ClosePanel returns early while the flag is
        // down.
        if (auto* scroll = mapScrollRect.Get()) {
            scroll->setEnabled(true);
        }
        storyIcon.RefreshAudioPresentStatus();
        _isPanelopen = false;
        return;
    }
    engine::GameObject& panel = *display->gameObject();
    _panel = engine::Ref<engine::GameObject>(&panel);
    panel.transform().setPosition({0, 0, 0});
    panel.transform().setEulerAngles({0, 0, 0});
    display->DimmedBackground ? (void)0 : (void)0;
    display->StoryIcon = *storyIcon.GetStoryIcon();
    // A template without this child still opens; the steps that grow, move and shrink the art are
    // then skipped.
    engine::GameObject* art = FindDescendant(panel, "Visuals");
    _panelArt = engine::Ref<engine::GameObject>(art);

    panel.SetParent(canvas, true);
    panel.transform().setPosition(canvas->transform().position());
    panel.transform().setEulerAngles({0, 0, 0});
    panel.transform().setLocalScale({1, 1, 1});
    if (auto* dim = display->DimmedBackground.Get()) {
        tweens_.push_back(engine::TweenShortcuts::Fade(*dim, DimAlpha, DimTime));
    }
    if (art) {
        // The art starts at the icon's place with no size, which makes the pop-up seem to grow out
        // of the icon.
        art->transform().setPosition(_iconArtHomePosition);
        art->transform().setEulerAngles({0, 0, 0});
        art->transform().setLocalScale({0, 0, 0});
    }
    display->SetActivity(display->StoryIcon->activityType);

    // The pop-up's layout is applied first, so its marker has its place.
    engine::Canvas::ForceUpdateCanvases();
    engine::GameObject* point = FindDescendant(panel, "StoryIconPoint");
    const engine::Vec3 target = point ? point->transform().position() : canvas->transform().position();
    const float s = storyIcon.StoryPanelIconScale();
    // Keeps a mirrored icon mirrored: with a panel scale of 2 and a local x scale of -1, the
    // target becomes (-2, 2, 1). It is read here, before the icon changes parent.
    const float sign = icon.transform().localScale().x > 0 ? 1.0f : -1.0f;

    icon.SetParent(canvas, true);
    GameManager::SetStoryId(display->StoryIcon->storyNumber);

    // The icon's depth scale stays 1: a zero would leave its matrix without an inverse, which
    // the touch hit test needs.
    const engine::Vec3 iconScale{sign * s, s, 1};
    if (d <= 0) {
        if (art) {
            art->transform().setLocalScale({1, 1, 1});
            art->transform().setPosition(canvas->transform().position());
        }
        icon.transform().setPosition(target);
        icon.transform().setLocalScale(iconScale);
    } else {
        if (art) {
            tweens_.push_back(engine::TweenShortcuts::Scale(art->transform(), engine::Vec3{1, 1, 1}, d));
            auto move = engine::TweenShortcuts::Move(art->transform(), canvas->transform().position(), d);
            // The callback holds a Ref and looks the pop-up up again when the move ends, so a
            // pop-up that has gone by then is skipped. Waiting for the move keeps the intro from
            // starting while the art is still flying.
            engine::Ref<StoryPanelDisplay> shown(display);
            move->OnComplete([shown] {
                if (auto* p = shown.Get()) {
                    p->PlayTitleIntro();
                }
            });
            tweens_.push_back(move);
        } else {
            // Without art there is no move to wait for, so the intro starts together with the
            // icon's flight.
            display->PlayTitleIntro();
        }
        tweens_.push_back(engine::TweenShortcuts::Move(icon.transform(), target, d));
        tweens_.push_back(engine::TweenShortcuts::Scale(icon.transform(), iconScale, d));
    }

    if (auto* facade = analytics::Facade::Instance()) {
        // The bracketed word is sent as it stands.
        facade->OnContentImpression(analytics::StoryPopupLoad(
            "Story[storyId]." + panel.name(), std::to_string(display->StoryIcon->storyNumber), false));
    }
}

// Picks the first icon whose story number equals the current one and hands over to the other
// overload. With no current story, or no icon for it, the only effect is the log line.
void StoryPanelManager::OpenPanel(bool instantOpen) {
    if (_isPanelopen) {
        return;
    }
    std::optional<int> story = GameManager::currentStoryInt;
    if (story) {
        for (auto* icon : engine::GameObject::FindObjectsOfType<StoryIconDisplay>()) {
            if (icon->GetStoryIcon() && icon->GetStoryIcon()->storyNumber == *story) {
                OpenPanel(*icon, instantOpen);
                return;
            }
        }
    }
    engine::Log::Info("Couldn't find icon for story " + (story ? std::to_string(*story) : std::string()));
}

void StoryPanelManager::ClosePanel() {
    if (!_isPanelopen) {
        return;
    }
    // A close during the opening ends the opening: no title narration starts afterwards.
    KillTweens();
    StoryPanelDisplay* display = Panel();
    if (display) {
        display->StopTitleIntro();
        if (auto* dim = display->DimmedBackground.Get()) {
            tweens_.push_back(engine::TweenShortcuts::Fade(*dim, 0.0f, DimTime));
        }
    }
    // Reverses the opening: the art shrinks to nothing while returning to the place the icon came
    // from.
    if (auto* art = _panelArt.Get()) {
        tweens_.push_back(engine::TweenShortcuts::Scale(art->transform(), engine::Vec3{0, 0, 0}, TWEEN_TIME));
        tweens_.push_back(engine::TweenShortcuts::Move(art->transform(), _iconArtHomePosition, TWEEN_TIME));
    }
    engine::Ref<StoryPanelManager> self(this);
    // Puts the map back in order once the flight is over. The controller is reached through a Ref
    // because the tween may complete after it has gone. The icon hangs under the canvas and not
    // under the panel, so destroying the panel leaves it whole.
    auto finish = [self] {
        auto* manager = self.Get();
        if (!manager) {
            return;
        }
        auto* icon = manager->_activeIcon.Get();
        if (icon && manager->storyNavIcons) {
            icon->SetParent(manager->storyNavIcons.Get(), true);
            if (auto* display = icon->GetComponent<StoryIconDisplay>()) {
                display->RefreshAudioPresentStatus();
            }
        }
        if (auto* panel = manager->_panel.Get()) {
            engine::Destroy(panel);
        }
        if (auto* scroll = manager->mapScrollRect.Get()) {
            scroll->setEnabled(true);
        }
        manager->_isPanelopen = false;
        manager->tweens_.clear();
    };
    auto* icon = _activeIcon.Get();
    auto* canvas = PopUpCanvas.Get();
    // With no icon there is no flight to wait for, so the pop-up goes at once.
    if (!icon) {
        finish();
        return;
    }
    tweens_.push_back(engine::TweenShortcuts::Move(icon->transform(), _iconArtHomePosition, TWEEN_TIME));
    // Converts the recorded scale from the icon parent's space into the canvas's, because the icon
    // is still under the canvas while it shrinks. For example, a home scale of 1 under a parent
    // scaled 0.5, seen from a canvas scaled 0.25, gives 1 * 0.5 / 0.25 = 2.
    engine::Vec3 home = _iconArtHomeScale;
    if (auto* nav = storyNavIcons.Get()) {
        const engine::Vec3 navScale = nav->transform().lossyScale();
        home = {home.x * navScale.x, home.y * navScale.y, home.z * navScale.z};
    }
    if (canvas) {
        home = Divide(home, canvas->transform().lossyScale());
    }
    auto scale = engine::TweenShortcuts::Scale(icon->transform(), home, TWEEN_TIME);
    // The clean-up hangs on this one tween; it has the same length as the icon's and the art's
    // moves, so they end together.
    scale->OnComplete(finish);
    tweens_.push_back(scale);
}

void StoryPanelManager::RefreshStoryNavIcons() {
    auto* nav = storyNavIcons.Get();
    if (!nav) {
        return;
    }
    // An icon that is out in the pop-up hangs under the canvas instead, and is refreshed when the
    // close brings it back.
    for (auto* icon : nav->GetComponentsInChildren<StoryIconDisplay>(true)) {
        icon->RefreshAudioPresentStatus();
    }
}

} // namespace marivel

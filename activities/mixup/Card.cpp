/*
 * Runs one photo card that is picked up, held over a target and either dropped or sent back.
 * Initialize stores the starting parent, position and tilt, and the later methods return to these
 * values. Whether the card is over the target is kept in `_isOverBottom`, which decides if a
 * pick-up changes its look. Touches reach the card through subscriptions made in Awake and removed
 * in Dispose.
 */
#include "activities/mixup/Card.h"

#include "activities/mixup/Sounds.h"
#include "core/assets/AssetManager.h"
#include "core/prefabs/PrefabCacher.h"
#include "core/prefabs/PrefabCacherObjectNames.h"
#include "engine/core/GameObject.h"
#include "engine/input/TouchSelectable.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace marivel::mixup {

using engine::TweenShortcuts;

Card* Card::Create(const PhotoDesignData& photoDesignData, engine::Vec3 localPosition, float angle,
                   engine::GameObject* transformParent) {
    auto* card = PrefabCacher::CreateInstance<Card>(
        PrefabCacherObjectNames::StoryMixupCard, transformParent ? &transformParent->transform() : nullptr);
    if (card) {
        card->Initialize(photoDesignData, localPosition, angle);
    }
    return card;
}

void Card::Awake() {
    if (selectable) {
        _downSubscription = selectable->onSelectedFingerDown.Subscribe(
            [this](const engine::TouchFinger&) { OnTouchStarted(); });
        _upSubscription =
            selectable->onSelectedFingerUp.Subscribe([this](const engine::TouchFinger&) { OnTouchEnded(); });
    }
}

// The design is copied, so the card doesn't depend on the caller's object. The parent must be
// recorded before SetToInitialDisplay, which moves the card back under it.
void Card::Initialize(const PhotoDesignData& design, engine::Vec3 localPosition, float angle) {
    photoDesignData = std::make_shared<PhotoDesignData>(design);
    _startingLocalPosition = localPosition;
    _outOfDrawerRotation = angle;
    _initialParent = engine::Ref<engine::GameObject>(gameObject()->parent());
    if (_cardImage) {
        _cardImage->setSprite(AssetManager::GetCachedSprite(design.image));
    }
    SetToInitialDisplay();
    // The design's index counts from zero and the label from one, so index 0 shows "1".
    if (_cheatText) {
        _cheatText->setText(std::to_string(design.index + 1));
    }
    DisableCheatMode();
}

void Card::SetWorldRotation(float angle) {
    transform().setEulerAngles({0, 0, angle});
}

// The parent comes first because the local position and scale are measured against it. The cross
// is scaled to zero rather than deactivated, which lets the return animation grow it without
// having to show it.
void Card::SetToInitialDisplay() {
    if (_initialParent) {
        gameObject()->SetParent(_initialParent.Get(), true);
    }
    SetWorldRotation(_outOfDrawerRotation);
    transform().setLocalPosition(_startingLocalPosition);
    transform().setLocalScale(LocalScaleWhenResting);
    if (_xImage) {
        _xImage->transform().setLocalScale({0, 0, 0});
    }
    _isOverBottom = false;
    Show();
}

void Card::PickUp(engine::GameObject* parent) {
    gameObject()->SetParent(parent, true);
    // Over the target, the card keeps the upright angle and fitted size that SetOverBottomState
    // gave it.
    if (!_isOverBottom) {
        SetWorldRotation(_outOfDrawerRotation);
        transform().setLocalScale(LocalScaleWhenHeld);
    }
}

// The starting position is applied after the change of parent, so it counts within `parent`, which
// need not be the parent the card began with.
void Card::Drop(engine::GameObject* parent) {
    gameObject()->SetParent(parent, true);
    transform().setLocalScale(LocalScaleWhenResting);
    SetWorldRotation(_outOfDrawerRotation);
    transform().setLocalPosition(_startingLocalPosition);
}

// Over the target, the card stands upright and is scaled to the target's height; away from it, the
// card takes its tilt and held size again. Without an image rectangle, or with a height that isn't
// positive, the scale stays 1.
void Card::SetOverBottomState(bool isOverBottom, float heightOfTarget) {
    _isOverBottom = isOverBottom;
    if (isOverBottom) {
        SetWorldRotation(0);
        float scale = 1;
        if (_imageRectTransform) {
            auto& rectTransform = _imageRectTransform->gameObject()->transform();
            // Dividing the total scale by the image's own leaves the scale of its ancestors. For
            // example, a total of 2 over an own scale of 1 and a rectangle 100 high give a height
            // of 200, and a target of 100 then gives a scale of 0.5.
            float parentScale = rectTransform.lossyScale().y / rectTransform.localScale().y;
            float height = parentScale * _imageRectTransform->rect().height;
            if (height > 0) {
                scale = heightOfTarget / height;
            }
        }
        transform().setLocalScale({scale, scale, scale});
    } else {
        SetWorldRotation(_outOfDrawerRotation);
        transform().setLocalScale(LocalScaleWhenHeld);
    }
}

std::shared_ptr<engine::Sprite> Card::GetSprite() const {
    return _cardImage ? _cardImage->sprite : nullptr;
}

void Card::Show() {
    gameObject()->SetActive(true);
}

void Card::Hide() {
    gameObject()->SetActive(false);
}

void Card::EnableCheatMode() {
    if (_cheatContainer) {
        _cheatContainer->SetActive(true);
    }
}

void Card::DisableCheatMode() {
    if (_cheatContainer) {
        _cheatContainer->SetActive(false);
    }
}

engine::Routine<> Card::AnimateMoveBackToStartPosition(engine::GameObject* dropOntoTransform) {
    // Cleared at the start, so the next pick-up gives the card its tilt and held size.
    _isOverBottom = false;
    engine::Ref<engine::GameObject> dropOnto(dropOntoTransform);
    auto sequence = engine::Tweens::NewSequence();
    sequence->SetTarget(gameObject());
    if (_xImage) {
        auto& cross = _xImage->transform();
        sequence->Append(TweenShortcuts::Scale(cross, 1.25f, 0.5));
        sequence->Append(TweenShortcuts::Scale(cross, 1.0f, 0.25));
    } else {
        // Stands in for the two cross steps of 0.5 and 0.25, so a card without a cross keeps the
        // same timing.
        sequence->AppendInterval(0.75);
    }
    sequence->Append(TweenShortcuts::Scale(transform(), OriginalScale, 0.25));
    // Joined to the scaling, as is the rotation, so all three run within the same quarter second.
    sequence->Join(TweenShortcuts::MoveLocal(transform(), _startingLocalPosition, 0.25));
    sequence->Join(TweenShortcuts::Rotate(transform(), {0, 0, _outOfDrawerRotation}, 0.25));
    // The callback runs a second later, when the card or its new parent may be gone, so both are
    // held as references and tested. The sound plays either way.
    engine::Ref<Card> self(this);
    sequence->AppendCallback([self, dropOnto] {
        if (self && dropOnto) {
            self->gameObject()->SetParent(dropOnto.Get(), true);
        }
        Sounds::Play(Sounds::WrongEject);
    });
    if (_xImage) {
        auto& cross = _xImage->transform();
        sequence->Append(TweenShortcuts::Scale(cross, 1.25f, 0.25));
        sequence->Append(TweenShortcuts::Scale(cross, 0.0f, 0.5));
    } else {
        sequence->AppendInterval(0.75);
    }
    co_await engine::WaitUntil([sequence] { return !sequence->IsActive(); });
}

// Drops both touch subscriptions, whose callbacks hold a bare pointer to this card, then releases
// the design and the listeners.
void Card::Dispose() {
    if (selectable) {
        selectable->onSelectedFingerDown.Unsubscribe(_downSubscription);
        selectable->onSelectedFingerUp.Unsubscribe(_upSubscription);
    }
    photoDesignData.reset();
    EventTouchStart.Clear();
    EventTouchEnd.Clear();
}

} // namespace marivel::mixup

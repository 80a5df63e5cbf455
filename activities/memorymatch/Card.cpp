/*
 * Builds a card with a random tilt and turns it between two stored rotations, one for each side. A
 * tap only raises EventClicked; the turn happens when a listener or other code runs Flip. Flip
 * changes isFlipped first and then animates, so the flag tells which side the card is heading for,
 * not what is on screen. The back sprite is remembered apart from the image, because cheat mode
 * replaces what the image shows.
 */
#include "activities/memorymatch/Card.h"

#include "activities/memorymatch/MemoryMatchTemplates.h"
#include "core/assets/AssetManager.h"
#include "core/prefabs/PrefabCacher.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace marivel::memorymatch {

namespace {
// fmod keeps the sign of its input, so a negative remainder is lifted by one turn: -12 becomes
// 348.
float Normalized360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    return r < 0 ? r + 360.0f : r;
}
} // namespace

Card* Card::Create(int id, const CardDesignData& design, const std::string& cardBackSprite,
                   engine::Transform* parentTransform) {
    auto* card = PrefabCacher::CreateInstance<Card>(MemoryMatchTemplates::Card, parentTransform);
    if (card) {
        card->Initialize(id, design, cardBackSprite);
    }
    return card;
}

void Card::Awake() {
    // The tilt is drawn when the card is built, before its first frame, so a card that is
    // tapped at once already has both of its rotations.
    PickTilt();
}

// Awake and Initialize both call this; the flag lets the first call decide, so filling the card
// later cannot change its tilt.
void Card::PickTilt() {
    if (_tiltPicked) {
        return;
    }
    _tiltPicked = true;
    _tilt = static_cast<float>(engine::Random::Range(-12, 12));
    if (_graphicsContainer) {
        _graphicsContainer->transform().setLocalEulerAngles({0, 0, _tilt});
    }
    originalRotation = {0, 0, _tilt};
    engine::Vec3 e{Normalized360(originalRotation.x), Normalized360(originalRotation.y),
                   Normalized360(originalRotation.z)};
    // Half a turn about y mirrors the tilt, so z is negated. A tilt of 5 gives {0, 180, -5}; a
    // tilt of -12 gives z -348, the same angle as 12.
    flippedRotation = {0, e.y + 180, -e.z};
    if (_button) {
        // Clears whatever was attached to the button before, so one tap calls OnClickedTile once.
        _button->onClick.RemoveAllListeners();
        _button->onClick.AddListener([this] { OnClickedTile(); });
    }
}

void Card::Initialize(int id, const CardDesignData& design, const std::string& cardBackSpriteName) {
    PickTilt();
    cardId = id;
    cardDesignData = design;
    // Cards made from the same design get the same pairId, while cardId is whatever the caller
    // passed.
    pairId = design.index;
    isBeingRemovedFromPlay = false;
    if (_frontImage) {
        _frontImage->setSprite(AssetManager::GetCachedSprite(design.image));
    }
    _cardBackSprite = AssetManager::GetCachedSprite(cardBackSpriteName);
    if (_backImage) {
        _backImage->setSprite(_cardBackSprite);
    }
}

void Card::MakeInvisible() {
    if (_button) {
        _button->setInteractable(false);
    }
    // Only the graphics are switched off. The card object itself stays active, which is what lets
    // it keep its grid cell.
    if (_graphicsContainer) {
        _graphicsContainer->SetActive(false);
    }
}

void Card::OnClickedTile() {
    if (isFlipped) {
        return;
    }
    EventClicked.Invoke(*this);
}

engine::Routine<> Card::Flip(std::function<void()> callback) {
    co_await engine::NextFrame{};
    // Changed before the animation starts, so a card turning face up already ignores taps during
    // the turn.
    isFlipped = !isFlipped;
    engine::Vec3 target = isFlipped ? flippedRotation : originalRotation;
    float targetAlpha = _frontImage ? 1.0f - _frontImage->color.a : 1.0f;
    if (_sequence) {
        _sequence->Kill(false);
    }
    _sequence = engine::Tweens::NewSequence();
    _sequence->SetTarget(gameObject());
    if (_graphicsContainer) {
        auto rotate = engine::TweenShortcuts::RotateLocalQuaternion(_graphicsContainer->transform(), target,
                                                                    FlipAnimationDuration);
        rotate->SetEase(engine::Ease::Linear);
        // Both tweens are inserted at time 0 and so run side by side, not one after the other.
        _sequence->Insert(0, rotate);
    }
    if (_frontImage) {
        auto fade = engine::TweenShortcuts::Fade(*_frontImage, targetAlpha, FlipAnimationDuration);
        fade->SetEase(engine::Ease::Linear);
        _sequence->Insert(0, fade);
    }
    // A later Flip replaces _sequence, so this call waits on its own copy. A killed sequence is no
    // longer active either, so the callback also runs after a turn that was cut short.
    auto sequence = _sequence;
    co_await engine::WaitUntil([sequence] { return !sequence->IsActive(); });
    if (callback) {
        callback();
    }
}

float Card::VisibleAngle() const {
    return _graphicsContainer ? _graphicsContainer->transform().localEulerAngles().z : 0.0f;
}

void Card::EnableCheatMode() {
    // Needs both images: the face's picture is put on the back with a grey tint, so the card can
    // be recognised without being turned.
    if (_backImage && _frontImage) {
        _backImage->setSprite(_frontImage->sprite);
        _backImage->setColor(CheatTint);
    }
}

void Card::DisableCheatMode() {
    if (_backImage) {
        _backImage->setSprite(_cardBackSprite);
        _backImage->setColor(engine::Color::White());
    }
}

void Card::Dispose() {
    EventClicked.Clear();
    if (_sequence) {
        _sequence->Kill(false);
    }
    engine::Destroy(gameObject());
}

} // namespace marivel::memorymatch

/*
 * Puts checks for missing objects, texts and pictures in one place, so the progression screens can
 * call the engine and localization without repeating them. Fraction and SetText form a pair: both
 * ask LocalizationManager for the direction, and it must not change between the two calls. Nothing
 * is stored here between calls.
 */
#include "map/progression/ScreenParts.h"

#include "accounts/UserDataManager.h"
#include "core/LocalizationManager.h"
#include "core/localization/NumberRuns.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "map/progression/Challenge.h"

#include <exception>

namespace marivel::ScreenParts {

void DestroyChildren(engine::GameObject* container) {
    if (!container) {
        return;
    }
    // Children go at once, so the index runs downwards: three children are taken as 2, 1, 0.
    // Counting up would skip some as the rest moved down.
    for (auto count = container->childCount(); count-- > 0;) {
        engine::DestroyImmediate(container->GetChild(count));
    }
}

void SetShown(engine::GameObject* object, bool shown) {
    // An object already in the wanted state is left alone, so SetActive is not called again for
    // it.
    if (object && object->activeSelf() != shown) {
        object->SetActive(shown);
    }
}

std::optional<std::string> AppText(const std::string& entryPath) {
    try {
        auto value = LocalizationManager::GetValueDirectly(LocalizationSource::App, entryPath);
        // Only a prefix counts: rfind from position 0 cannot match "ERROR: " further inside a
        // text.
        if (value && value->rfind("ERROR: ", 0) == 0) {
            return std::nullopt;
        }
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string Fraction(int numerator, int denominator) {
    // Right to left the line's number runs are reversed and the line is laid out from the right,
    // which turns "b/a" back into a/b.
    if (LocalizationManager::IsTextRightToLeft()) {
        // 2 of 5 becomes "5/2" here.
        return std::to_string(denominator) + "/" + std::to_string(numerator);
    }
    return std::to_string(numerator) + "/" + std::to_string(denominator);
}

std::string Number(int value) {
    return std::to_string(value);
}

void SetText(engine::Text* text, std::string value) {
    if (!text) {
        return;
    }
    // Read once, so the flag and the reversal below agree.
    const bool rightToLeft = LocalizationManager::IsTextRightToLeft();
    text->rightToLeft = rightToLeft;
    text->setText(rightToLeft ? NumberRuns::ReverseNumberRuns(value) : std::move(value));
}

void SetPicture(engine::Image* image, const std::string& spriteName) {
    if (!image || spriteName.empty()) {
        return;
    }
    if (auto sprite = engine::SpriteLibrary::Find(spriteName)) {
        image->setSprite(std::move(sprite));
    } else {
        engine::Log::Warning("The progression screens have no picture \"" + spriteName + "\"");
    }
}

ChallengeInfo InfoOf(const Challenge& challenge) {
    return ChallengeInfo{challenge.id, challenge.requiredStories, challenge.badgeSpriteName()};
}

PlayerProgress* Progress() {
    return UserDataManager::CurrentKidProgress();
}

} // namespace marivel::ScreenParts

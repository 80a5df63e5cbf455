#include "map/progression/ScreenParts.h"

#include "accounts/UserDataManager.h"
#include "core/LocalizationManager.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "map/progression/Challenge.h"

#include <algorithm>
#include <exception>

namespace marivel::ScreenParts {

void DestroyChildren(engine::GameObject* container) {
    if (!container) {
        return;
    }
    for (auto count = container->childCount(); count-- > 0;) {
        engine::DestroyImmediate(container->GetChild(count));
    }
}

void SetShown(engine::GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) {
        object->SetActive(shown);
    }
}

std::optional<std::string> AppText(const std::string& entryPath) {
    try {
        auto value = LocalizationManager::GetValueDirectly(LocalizationSource::App, entryPath);
        if (value && value->rfind("ERROR: ", 0) == 0) {
            return std::nullopt;
        }
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string Fraction(int numerator, int denominator) {
    std::string run = std::to_string(numerator) + "/" + std::to_string(denominator);
    if (LocalizationManager::IsTextRightToLeft()) {
        std::reverse(run.begin(), run.end());
    }
    return run;
}

std::string Number(int value) {
    std::string digits = std::to_string(value);
    if (LocalizationManager::IsTextRightToLeft()) {
        std::reverse(digits.begin(), digits.end());
    }
    return digits;
}

void SetText(engine::Text* text, std::string value) {
    if (!text) {
        return;
    }
    text->rightToLeft = LocalizationManager::IsTextRightToLeft();
    text->setText(std::move(value));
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

/*
 * Puts a looked-up string on a text component through one coroutine. The setters, the enable hook,
 * Start and the update event all lead to LocalizeText, which starts Render. Render waits until the
 * localization data is ready, looks up the text, fills in the variable, prepares the text
 * component and writes the string last. It reads the bound fields only after that wait, so a
 * render started early shows the binding as it stands when the data arrives.
 */
#include "core/localization/JSONLocalizer.h"

#include "core/DeepLinkManager.h"
#include "core/LocalizationManager.h"
#include "core/SerializableDictionary.h"
#include "core/localization/NumberRuns.h"
#include "core/localization/OverflowTestText.h"
#include "core/services/IUserSettings.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventTrigger.h"

#include <algorithm>
#include <cctype>

namespace marivel {

namespace {

// True for an empty string too. The unsigned char parameter keeps bytes above 127 from reaching
// std::isspace as negative values, which is undefined.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The search resumes behind the inserted text, so a `to` that itself contains `from` is not
// expanded again. "%s of %s" with "3" gives "3 of 3".
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

} // namespace

engine::Text* JSONLocalizer::TextField() const {
    if (auto* text = textField.Get()) {
        return text;
    }
    return GetComponent<engine::Text>();
}

void JSONLocalizer::SetEntryPath(std::string newPath) {
    entryPath = std::move(newPath);
    LocalizeText();
}

void JSONLocalizer::SetSourceAndEntryPath(LocalizationSource newLocalizationSource, std::string newPath) {
    // Both halves of the binding change before the single render, so no look-up pairs the new
    // source with the old path.
    localizationSource = newLocalizationSource;
    entryPath = std::move(newPath);
    LocalizeText();
}

void JSONLocalizer::SetVariable(std::optional<std::string> newVariable) {
    variable = std::move(newVariable);
    LocalizeText();
}

void JSONLocalizer::LocalizeText() {
    if (isActiveAndEnabled()) {
        StartRoutine(Render());
    }
}

void JSONLocalizer::OnEnable() {
    // The callback captures `this`, so OnDisable has to unsubscribe with the id kept here.
    subscription_ = LocalizationManager::SubscribeUpdateLocalization([this] { LocalizeText(); });
    LocalizeText();
}

void JSONLocalizer::OnDisable() {
    LocalizationManager::UnsubscribeUpdateLocalization(subscription_);
    subscription_ = 0;
}

void JSONLocalizer::Start() {
    // A text that starts enabled thus renders twice.
    if (!entryPath.empty()) {
        LocalizeText();
    }
}

engine::Routine<> JSONLocalizer::Render() {
    co_await engine::WaitUntil{[] { return LocalizationManager::LocalizationUpdated; }};
    // A blank path is not an error: the text component keeps what it shows.
    if (IsBlank(entryPath)) {
        co_return;
    }
    std::optional<std::string> value = LocalizationManager::GetValueDirectly(localizationSource, entryPath);
    if (!value) {
        auto source = engine::json::NameOfEnum(localizationSource);
        throw KeyNotFoundError(
            "Failed to find \"" + entryPath + "\" for LocalizationSource " +
            (source ? std::string(*source) : std::to_string(static_cast<int>(localizationSource))));
    }
    // An unset variable leaves "%s" in the text, while a set but empty one removes it.
    if (variable) {
        value = ReplaceAll(std::move(*value), "%s", *variable);
    }
    engine::Text* text = TextField();
    if (!text) {
        engine::Log::Error("JSONLocalizer on " + gameObject()->Path() + " has no text component");
        co_return;
    }
    if (entryPath.find("scripture") != std::string::npos) {
        AddScriptureTrigger(*text);
    }
    // Taken on the first render only: the maximum of an auto-sized text, the current size of a
    // fixed one. A text fixed at 40 is auto-sized between 4 and 40 from then on.
    if (!maxFontSize_) {
        maxFontSize_ = text->autoSize ? text->maxSize : text->currentFontSize();
    }
    text->autoSize = true;
    text->minSize = 4;
    text->maxSize = *maxFontSize_;
    // The direction of the language the text came from (an English fallback reads left to right).
    bool rtl = LocalizationManager::IsTextRightToLeft(localizationSource);
    text->rightToLeft = rtl;
    std::string shown =
        Link<IUserSettings>::Get().TestTextOverFlow() ? std::string(OverflowTestText) : std::move(*value);
    // Runs after the substitution, so digits that came in through `variable` are reversed as well.
    if (rtl) {
        shown = NumberRuns::ReverseNumberRuns(shown);
    }
    text->setText(std::move(shown));
}

void JSONLocalizer::AddScriptureTrigger(engine::Text& text) {
    engine::GameObject* object = text.gameObject();
    // Each render of a scripture path comes through here; without this check, every one would add
    // another trigger and a click would open the link several times.
    if (object->GetComponent<engine::PointerEventTrigger>()) {
        return;
    }
    auto* trigger = object->AddComponent<engine::PointerEventTrigger>();
    trigger->onClick.AddListener([](engine::PointerEventData&) { DeepLinkManager::AttemptToHVLink(); });
}

} // namespace marivel

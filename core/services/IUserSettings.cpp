#include "core/services/IUserSettings.h"

#include "core/registry/NotBuilt.h"

#include <string>

namespace marivel {

namespace {
// Spells the flag out, since std::to_string would give "1" or "0".
std::string BoolText(bool value) {
    return value ? "true" : "false";
}

struct NotBuiltUserSettings : IUserSettings {
    bool IsNotBuilt() const override { return true; }
    std::optional<Languages> SettingsLanguage() override {
        NotBuilt::Record("UserDataManager.LanguageID");
        // An empty result, rather than a default language, lets the caller tell that nothing is
        // stored.
        return std::nullopt;
    }
    void SetLanguage(Languages language) override {
        auto name = engine::json::NameOfEnum(language);
        // A value without an enum name is recorded as "?", because the empty result must not be
        // dereferenced.
        NotBuilt::Record("UserDataManager.SetLanguage(" + std::string(name ? *name : "?") + ")");
    }
    bool TestTextOverFlow() override {
        NotBuilt::Record("UserDataManager.TestTextOverFlow");
        return false;
    }
    void SetTestTextOverFlow(bool value) override {
        NotBuilt::Record("UserDataManager.SetTestTextOverFlow(" + BoolText(value) + ")");
    }
    void SetHideIntroBanner(bool value) override {
        NotBuilt::Record("UserDataManager.SetHideIntroBanner(" + BoolText(value) + ")");
    }
    bool IsNarrationEnabled() override {
        NotBuilt::Record("UserDataManager.IsNarrationEnabled");
        return true;
    }
    bool IsBackgroundMusicEnabled() override {
        NotBuilt::Record("UserDataManager.IsBackgroundMusicEnabled");
        return true;
    }
    // Never raised; static so that a subscription may outlive this stand-in.
    engine::Event<bool>& NarrationEnabledChanged() override {
        static engine::Event<bool> event;
        return event;
    }
    // Static for the same reason as the narration event: a subscription may be released after a
    // link reset has dropped this object.
    engine::Event<bool>& BackgroundMusicEnabledChanged() override {
        static engine::Event<bool> event;
        return event;
    }
};
} // namespace

std::shared_ptr<IUserSettings> IUserSettings::MakeNotBuilt() {
    return std::make_shared<NotBuiltUserSettings>();
}

} // namespace marivel

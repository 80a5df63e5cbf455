#pragma once

#include "core/Languages.h"
#include "core/registry/Link.h"
#include "engine/core/Event.h"

#include <memory>
#include <optional>

namespace marivel {

// The settings of the user data that the app core reads and switches: the language, the
// narration and music switches with their change events, and the developer switches. The
// not-built form answers as fresh settings do (both sounds on, switches off) and has no
// stored language.
struct IUserSettings : LinkInterface {
    // The language stored in the settings; none without user data.
    virtual std::optional<Languages> SettingsLanguage() = 0;
    // UserDataManager.SetLanguage: stores the language in the settings, then switches to it.
    virtual void SetLanguage(Languages language) = 0;
    // UserDataManager.TestTextOverFlow: every text shows the overflow test text.
    virtual bool TestTextOverFlow() = 0;
    virtual void SetTestTextOverFlow(bool value) = 0;
    virtual void SetHideIntroBanner(bool value) = 0;
    virtual bool IsNarrationEnabled() = 0;
    virtual bool IsBackgroundMusicEnabled() = 0;
    // Raised with the new value when a switch changes. The events outlive every link, so a
    // subscription to them may be ended at any time.
    virtual engine::Event<bool>& NarrationEnabledChanged() = 0;
    virtual engine::Event<bool>& BackgroundMusicEnabledChanged() = 0;

    static std::shared_ptr<IUserSettings> MakeNotBuilt();
};

} // namespace marivel

#pragma once

#include "engine/core/Component.h"

#include <string>

namespace marivel {

// The window that offers the maker's Dazid reading app after the last story. Its open
// button goes straight to the reading app's page, without the parental gate.
class OpenVersewellWindow : public engine::Component {
public:
    static constexpr const char* ReadingAppLinkTitle = "versewell_link";

    // Opens the reading app's page in the browser; the window stays open.
    void OpenURL();

    std::string TypeName() const override { return "OpenVersewellWindow"; }
};

} // namespace marivel

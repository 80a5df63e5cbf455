#pragma once

#include "core/windows/Window.h"

#include <string>

namespace marivel {

// A page with text only; nothing in the app opens it.
class InfoWindow : public Window {
public:
    static constexpr const char* TemplateName = "InfoWindow";

    static InfoWindow* Create();
    void Initialize() {}
    void Dispose() override;

    std::string TypeName() const override { return "InfoWindow"; }
};

} // namespace marivel

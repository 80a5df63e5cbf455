#pragma once

#include "engine/core/Component.h"

namespace marivel {

// Base of the full-screen menu windows (about, credits, manage-stories, languages,
// settings): each knows how to take itself away.
class Window : public engine::Component {
public:
    // Removes the window.
    virtual void Dispose() = 0;
};

} // namespace marivel

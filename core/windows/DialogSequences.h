#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

#include <functional>

namespace marivel {

// The open and close sequences of a dialog's panel and dimming layer, guarded against
// template data that lacks either of them.
class DialogSequences {
public:
    // Pops the panel in while the dimming layer fades in. Without a panel nothing moves;
    // the dialog simply shows.
    static void Open(engine::GameObject* panel, engine::CanvasGroup* darkBackground);
    // Pops the panel out while the dimming layer fades out, then calls `done` when `owner`
    // still exists. Without a panel `done` runs at once.
    static void Close(engine::Component& owner, engine::GameObject* panel,
                      engine::CanvasGroup* darkBackground, std::function<void()> done);
};

} // namespace marivel

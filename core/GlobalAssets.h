#pragma once

#include "engine/core/GameObject.h"

namespace marivel {

// The object made from the built-in template "GlobalAssets": it carries the
// services that live for the whole run and survives every scene load.
class GlobalAssets {
public:
    // Instantiates the template at the scene root once per run; a repeated
    // start-up run finds the object alive and makes no second one. Does
    // nothing when the built-in resources hold no such template.
    static engine::GameObject* CreateOnce();
    static engine::GameObject* Get();
    // Forgets the object (tests).
    static void Forget();
};

} // namespace marivel

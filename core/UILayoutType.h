#pragma once

#include "engine/json/EnumNames.h"

namespace marivel {

// The layout direction of the interface, and of a template variant. `Any` marks the variant
// used when no variant of the exact direction exists; a language never produces it.
enum class UILayoutType { Any = 0, LeftToRight = 1, RightToLeft = 2 };

constexpr auto EnumNames(UILayoutType) {
    using enum UILayoutType;
    return engine::json::MakeEnumNames<UILayoutType>(
        {{Any, "Any"}, {LeftToRight, "LeftToRight"}, {RightToLeft, "RightToLeft"}});
}

} // namespace marivel

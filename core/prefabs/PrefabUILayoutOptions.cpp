/*
 * Finds a layout variant by searching the pairs twice, first for the exact layout and then for
 * `Any`.
 */
#include "core/prefabs/PrefabUILayoutOptions.h"

namespace marivel {

// The exact match wins even when `Any` is listed first: with Any=A and RightToLeft=B, RightToLeft
// gives B and another direction gives A. The returned reference points into the table and must not
// outlive it.
const engine::TemplateRef& PrefabUILayoutOptions::GetPrefabByLayoutType(UILayoutType layout) const {
    for (UILayoutType candidate : {layout, UILayoutType::Any}) {
        for (const auto& pair : _prefabsByUILayoutType.Pairs()) {
            if (pair.key == candidate) {
                return pair.value;
            }
        }
    }
    // A value without a known name is reported by its number.
    auto name = engine::json::NameOfEnum(layout);
    throw KeyNotFoundError("No template variant for the layout type " +
                           (name ? std::string(*name) : std::to_string(static_cast<int>(layout))));
}

} // namespace marivel

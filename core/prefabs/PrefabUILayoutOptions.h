#pragma once

#include "core/SerializableDictionary.h"
#include "core/UILayoutType.h"
#include "engine/templates/ResourceRefs.h"

#include <string>
#include <vector>

namespace marivel {

// The layout variants of one template name: only an `Any` variant, only directional ones, or
// both.
class PrefabUILayoutOptions {
public:
    SerializableDictionary<UILayoutType, engine::TemplateRef> _prefabsByUILayoutType;

    // The variant for `layout`, else the `Any` variant; raises KeyNotFoundError naming the
    // layout type when neither exists.
    const engine::TemplateRef& GetPrefabByLayoutType(UILayoutType layout) const;
};

// Template data of one variant: {"layout": "RightToLeft", "template": "SettingsWindowRtl"}.
struct PrefabVariantEntry {
    UILayoutType layout = UILayoutType::Any;
    engine::TemplateRef templateName;
};

// Template data of one name with its variants.
struct PrefabEntry {
    std::string name;
    std::vector<PrefabVariantEntry> variants;
};

} // namespace marivel

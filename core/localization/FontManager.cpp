/*
 * Keeps the current font table behind a static handle, so callers can look fonts up without
 * holding the component. Awake must have run before the first look-up.
 */
#include "core/localization/FontManager.h"

#include <stdexcept>

namespace marivel::Localization {

namespace {
engine::Ref<FontManager>& Current() {
    static engine::Ref<FontManager> current;
    return current;
}
} // namespace

FontManager* FontManager::instance() {
    return Current().Get();
}

void FontManager::Awake() {
    // A later table replaces an earlier one without touching its entries.
    Current() = engine::Ref<FontManager>(this);
}

const engine::FontRef& FontManager::GetFontAssetByName(const std::string& name) {
    FontManager* manager = instance();
    if (!manager) {
        throw std::logic_error("No font table exists to look up the font " + name);
    }
    return manager->_fontAssetsByName.Get(name);
}

void FontManager::SetFonts(std::vector<FontEntry> entries) {
    // Starting from an empty table drops names that the new entries no longer contain.
    _fontAssetsByName = {};
    for (auto& entry : entries) {
        _fontAssetsByName.AppendRaw(std::move(entry.name), std::move(entry.font));
    }
}

} // namespace marivel::Localization

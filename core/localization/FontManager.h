#pragma once

#include "core/SerializableDictionary.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/templates/ResourceRefs.h"

#include <string>
#include <vector>

namespace marivel::Localization {

// Template data of one font table entry: {"name": "Arabic", "font": "NotoSansArabic"}.
struct FontEntry {
    std::string name;
    engine::FontRef font;
};

// The font table: the font family of each font name that the language list uses, so the
// language chooser can show every language's own name in a suitable face. The last one
// created serves the static look-up.
class FontManager : public engine::Component {
public:
    SerializableDictionary<std::string, engine::FontRef> _fontAssetsByName;

    static FontManager* instance();
    // Raises KeyNotFoundError ("{name} not found in SerializableDictionary") for a name the
    // table lacks, and std::logic_error when no font table exists.
    static const engine::FontRef& GetFontAssetByName(const std::string& name);

    void SetFonts(std::vector<FontEntry> entries);

    std::string TypeName() const override { return "FontManager"; }

protected:
    void Awake() override;
};

} // namespace marivel::Localization

#pragma once

#include "core/Languages.h"
#include "engine/json/Fields.h"

#include <string>
#include <vector>

namespace marivel::Localization {

// One language of the language list. `font` names an entry of the font table (FontManager);
// `native_name` is the language's own name, shown in the language chooser.
struct LanguageData {
    std::string font;
    Languages language_id = Languages::_en;
    std::string localized_name;
    std::string native_name;
    std::string apple_sign_in;
    std::string name;
    bool show_text = true;
    bool enabled = true;

    static void Describe(engine::json::Fields<LanguageData>& f) {
        f.Field("font", &LanguageData::font);
        f.Field("language_id", &LanguageData::language_id).EnumAsName();
        f.Field("localized_name", &LanguageData::localized_name);
        f.Field("native_name", &LanguageData::native_name);
        f.Field("apple_sign_in", &LanguageData::apple_sign_in);
        f.Field("name", &LanguageData::name);
        f.Field("show_text", &LanguageData::show_text);
        f.Field("enabled", &LanguageData::enabled);
    }
};

// The language list asset "languages".
struct LanguageDataset {
    std::vector<LanguageData> languages;

    static void Describe(engine::json::Fields<LanguageDataset>& f) {
        f.Field("languages", &LanguageDataset::languages);
    }
};

} // namespace marivel::Localization

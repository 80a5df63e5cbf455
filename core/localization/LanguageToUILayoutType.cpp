/*
 * Looks a language up in a small table of exceptions and falls back to the default direction.
 */
#include "core/localization/LanguageToUILayoutType.h"

namespace marivel {

const std::map<Languages, UILayoutType>& LanguageToUILayoutType::layoutOverrides() {
    // Built on the first call, so it can be used during static initialisation of other files.
    static const std::map<Languages, UILayoutType> overrides{
        {Languages::_he, UILayoutType::RightToLeft},  {Languages::_ur, UILayoutType::RightToLeft},
        {Languages::_ar, UILayoutType::RightToLeft},  {Languages::_fa, UILayoutType::RightToLeft},
        {Languages::_ckb, UILayoutType::RightToLeft},
    };
    return overrides;
}

UILayoutType LanguageToUILayoutType::GetUILayoutTypeFromLanguage(Languages language) {
    auto found = layoutOverrides().find(language);
    // `_ar` is in the table and gives RightToLeft; `_en` is not and gives LeftToRight.
    return found == layoutOverrides().end() ? DefaultUILayoutType : found->second;
}

} // namespace marivel

#pragma once

#include "core/Languages.h"
#include "core/UILayoutType.h"

#include <map>

namespace marivel {

// The interface layout direction of each language: right to left for the five languages
// written that way, left to right for every other.
class LanguageToUILayoutType {
public:
    static constexpr UILayoutType DefaultUILayoutType = UILayoutType::LeftToRight;

    static UILayoutType GetUILayoutTypeFromLanguage(Languages language);
    static const std::map<Languages, UILayoutType>& layoutOverrides();
};

} // namespace marivel

#pragma once

#include "engine/json/Fields.h"

#include <map>
#include <string>

namespace marivel {

// The numbers table in typed form: a number written in digits to the text that shows it.
struct NumbersData {
    std::map<std::string, std::string> numbers;

    static void Describe(engine::json::Fields<NumbersData>& f) { f.Field("numbers", &NumbersData::numbers); }
};

} // namespace marivel

/*
 * Header fields are kept in a plain vector and searched from the front, with NamesEqual as the
 * single test for a matching name. Add and Set store what they are given; IsValidField is a
 * separate check for the caller to make.
 */
#include "engine/net/HttpHeaders.h"

#include <algorithm>

namespace engine {

namespace {

// Folds ASCII letters alone, so the result does not depend on the locale.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsTokenChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
        return true;
    }
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

} // namespace

bool HttpHeaders::NamesEqual(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

bool HttpHeaders::IsValidField(std::string_view name, std::string_view value) {
    if (name.empty() || !std::all_of(name.begin(), name.end(), IsTokenChar)) {
        return false;
    }
    // The explicit length of 3 keeps the NUL in the search set; a plain literal would end before
    // it. An empty value passes.
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

void HttpHeaders::Add(std::string name, std::string value) {
    fields_.emplace_back(std::move(name), std::move(value));
}

void HttpHeaders::Set(std::string_view name, std::string value) {
    auto first = std::find_if(fields_.begin(), fields_.end(),
                              [&](const Field& f) { return NamesEqual(f.first, name); });
    if (first == fields_.end()) {
        fields_.emplace_back(std::string(name), std::move(value));
        return;
    }
    // The field keeps its place and its original spelling. Setting "a" on A, B, a leaves A with
    // the new value, then B.
    first->second = std::move(value);
    auto next = std::next(first);
    fields_.erase(
        std::remove_if(next, fields_.end(), [&](const Field& f) { return NamesEqual(f.first, name); }),
        fields_.end());
}

void HttpHeaders::Remove(std::string_view name) {
    fields_.erase(std::remove_if(fields_.begin(), fields_.end(),
                                 [&](const Field& f) { return NamesEqual(f.first, name); }),
                  fields_.end());
}

bool HttpHeaders::Has(std::string_view name) const {
    return Get(name).has_value();
}

std::optional<std::string> HttpHeaders::Get(std::string_view name) const {
    for (const auto& field : fields_) {
        if (NamesEqual(field.first, name)) {
            return field.second;
        }
    }
    return std::nullopt;
}

std::string HttpHeaders::ValueOr(std::string_view name, std::string fallback) const {
    auto value = Get(name);
    // A field that is present but empty gives the empty text, not the fallback.
    return value ? *value : std::move(fallback);
}

} // namespace engine

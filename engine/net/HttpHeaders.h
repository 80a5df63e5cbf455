#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// An ordered list of HTTP header fields. Order is kept as added because some
// peers (and our tests) care about it; look-ups ignore the case of the name,
// as HTTP does.
class HttpHeaders {
public:
    using Field = std::pair<std::string, std::string>;

    HttpHeaders() = default;
    HttpHeaders(std::initializer_list<Field> fields) : fields_(fields) {}

    // Appends a field, even when one with the same name exists.
    void Add(std::string name, std::string value);
    // Replaces the value of the first field with this name (removing any
    // later ones), or appends the field when there is none.
    void Set(std::string_view name, std::string value);
    // Removes every field with this name.
    void Remove(std::string_view name);

    bool Has(std::string_view name) const;
    // The value of the first field with this name.
    std::optional<std::string> Get(std::string_view name) const;
    // The value of the first field with this name, or an empty text.
    std::string ValueOr(std::string_view name, std::string fallback = {}) const;

    const std::vector<Field>& Fields() const { return fields_; }
    std::size_t Size() const { return fields_.size(); }
    bool Empty() const { return fields_.empty(); }
    void Clear() { fields_.clear(); }

    auto begin() const { return fields_.begin(); }
    auto end() const { return fields_.end(); }

    // True when the name is a valid field name token and the value holds no
    // line break or NUL, so the field cannot smuggle extra header lines.
    static bool IsValidField(std::string_view name, std::string_view value);
    static bool NamesEqual(std::string_view a, std::string_view b);

private:
    std::vector<Field> fields_;
};

} // namespace engine

#pragma once

#include <string>

namespace engine {

// Field values that name something loaded elsewhere. Templates only carry the
// name; whoever uses the field resolves it when it needs the thing itself.

// A content catalog asset by its catalog key ("story1/page3/background").
struct AssetRef {
    std::string key;
    bool empty() const { return key.empty(); }
    bool operator==(const AssetRef&) const = default;
};

// Another template by its name (a built-in resource or a registry entry).
struct TemplateRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const TemplateRef&) const = default;
};

// A font family by name, as the font library knows it ("NotoSans").
struct FontRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const FontRef&) const = default;
};

// A picture among the built-in resources ("icons/close" for resources/icons/close.png).
struct PictureRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const PictureRef&) const = default;
};

} // namespace engine

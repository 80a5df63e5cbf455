#pragma once

#include <optional>
#include <string>

namespace marivel::analytics {

// The plain description of a completion; the facade builds its event message.
struct MrvCompleteDetails {
    virtual ~MrvCompleteDetails() = default;

    bool Success = false;
    // The screen id; absent from the message when empty.
    std::optional<std::string> Name;
    // The completion context and content type by their schema numbers (0: none).
    int Ctx = 0;
    // The element id; absent from the message when empty.
    std::optional<std::string> Element;
    int ContentType = 0;
    std::string PrimaryContentId;
    std::string SecondaryContentId;
    std::string TertiaryContentId;
};

} // namespace marivel::analytics

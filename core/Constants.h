#pragma once

#include "engine/core/Log.h"

#include <string>
#include <string_view>

namespace marivel::Constants {

// Colours of the app's tagged log lines.
namespace Colors {
inline constexpr std::string_view ServerSend = "#2986cc";
inline constexpr std::string_view ServerReceive = "#8e7cc3";
inline constexpr std::string_view GameState = "#ffd966";
inline constexpr std::string_view Serialization = "#00FF00";
inline constexpr std::string_view AppFlow = "#fa8323";
inline constexpr std::string_view Problem = "#ff4040";
inline constexpr std::string_view Important = "#40e0d0";
} // namespace Colors

// "<color=" + colour + ">" + text + "</color>".
inline std::string Tag(std::string_view color, std::string_view text) {
    return engine::Log::Color(color, text);
}

} // namespace marivel::Constants

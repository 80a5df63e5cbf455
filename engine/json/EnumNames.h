#pragma once

#include "engine/json/Scalars.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

namespace engine::json {

// One name of an enumeration value as written in JSON.
template <class E> struct EnumName {
    E value;
    std::string_view name;
};

// Builds the table that an enumeration's `EnumNames` function returns:
//
//     enum class ServerState { CreationProcess, Unsent, Sent, Received };
//     constexpr auto EnumNames(ServerState) {
//         using enum ServerState;
//         return engine::json::MakeEnumNames<ServerState>(
//             {{CreationProcess, "CreationProcess"}, {Unsent, "Unsent"}, {Sent, "Sent"}, {Received,
//             "Received"}});
//     }
//
// The function sits next to the enumeration (found by argument-dependent lookup). Without it an
// enumeration is read and written as a number only.
template <class E, std::size_t N>
constexpr std::array<EnumName<E>, N> MakeEnumNames(const EnumName<E> (&entries)[N]) {
    std::array<EnumName<E>, N> table{};
    for (std::size_t i = 0; i < N; ++i) {
        table[i] = entries[i];
    }
    return table;
}

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumNames(e).begin()->value } -> std::convertible_to<E>;
    { EnumNames(e).begin()->name } -> std::convertible_to<std::string_view>;
};

template <NamedEnum E> std::optional<std::string_view> NameOfEnum(E value) {
    for (const auto& entry : EnumNames(E{})) {
        if (entry.value == value) {
            return entry.name;
        }
    }
    return std::nullopt;
}

// Exact match first, then without regard to letter case.
template <NamedEnum E> std::optional<E> EnumFromName(std::string_view name) {
    const auto table = EnumNames(E{});
    for (const auto& entry : table) {
        if (entry.name == name) {
            return entry.value;
        }
    }
    for (const auto& entry : table) {
        if (EqualsIgnoreCase(entry.name, name)) {
            return entry.value;
        }
    }
    return std::nullopt;
}

} // namespace engine::json

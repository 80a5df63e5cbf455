#pragma once

#include <string_view>

namespace engine {

enum class HttpMethod { Get, Post, Put, Patch, Delete };

// The method as it goes on the request line ("GET", "POST", ...).
constexpr std::string_view HttpMethodName(HttpMethod method) {
    switch (method) {
    case HttpMethod::Get:
        return "GET";
    case HttpMethod::Post:
        return "POST";
    case HttpMethod::Put:
        return "PUT";
    case HttpMethod::Patch:
        return "PATCH";
    case HttpMethod::Delete:
        return "DELETE";
    }
    return "GET";
}

} // namespace engine

#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace marivel {

// What a console command hands back: a text, or nothing (shown as "null").
using ConsoleResult = std::optional<std::string>;

// One developer-console command: its name and its handler.
struct ConsoleCommand {
    std::string name;
    std::function<ConsoleResult(const std::vector<std::string>&)> action;

    // Runs the handler. A result gives its text, no result gives "null", and
    // an error raised by the handler gives its full text (kind and message).
    // `failed`, when given, is set to whether the handler raised an error.
    std::string TryRun(const std::vector<std::string>& arguments, bool* failed = nullptr) const;
};

} // namespace marivel

#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Log, Warning, Error };

// The platform log. Every line goes to stderr, to the log file (once one is
// set) and to every listener. Safe to call from any thread; listeners are
// called on the thread that logs, outside the internal lock.
class Log {
public:
    using Listener = std::function<void(LogLevel, const std::string&)>;
    // Returns true for a line that must be dropped.
    using Filter = std::function<bool(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Log, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Listeners receive every line with its level. Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
    // Filters see every line first: a line that one of them drops goes nowhere (neither stderr,
    // the file nor the listeners). Returns an id for RemoveFilter. A filter must not log.
    static int AddFilter(Filter filter);
    static void RemoveFilter(int id);

    // The log file grows to this size, then becomes "<name>.1" (replacing the older copy).
    static constexpr std::uintmax_t kRotateBytes = 10 * 1024 * 1024;
    // The most of a server reply that goes into one line.
    static constexpr std::size_t kMaxReplyBytes = 64 * 1024;

    // Appends every later line to this file (created when missing, readable by the user alone;
    // rotated as above). An empty path closes it.
    static void SetFile(const std::filesystem::path& path);
    // The rotation size (tests use a small one).
    static void SetFileRotation(std::uintmax_t bytes);
    // The text, or its first `maxBytes` followed by "... [cut: N bytes in all]".
    static std::string Excerpt(std::string_view text, std::size_t maxBytes = kMaxReplyBytes);
    // When false, nothing is written to stderr (tests that flood the log turn it off).
    static void SetEchoToStderr(bool echo);

    // Wraps text in the colour tags of app-flow log lines: "<color=#fa8323>text</color>".
    static std::string Color(std::string_view color, std::string_view text);
};

const char* LogLevelName(LogLevel level);

} // namespace engine

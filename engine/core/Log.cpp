/*
 * Sends a message through the filters, then to stderr, an optional file and the listeners. One
 * mutex guards the shared state, but filters and listeners are called on copies outside the lock,
 * so they can call back into Log without deadlock. A file that reaches its size limit is renamed
 * aside and a new one is opened under the same path.
 */
#include "engine/core/Log.h"

#include "engine/core/TerminalText.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Listener>> listeners;
    std::vector<std::pair<int, Log::Filter>> filters;
    // Listeners and filters draw from the same counter, so an id is not shared between the two
    // lists.
    int nextId = 1;
    std::ofstream file;
    std::filesystem::path path;
    std::uintmax_t fileBytes = 0;
    std::uintmax_t rotateAt = Log::kRotateBytes;
    bool echo = true;
    // Colour tags become colours on a terminal and are left out of other copies of stderr.
    bool stderrIsTerminal = ::isatty(STDERR_FILENO) == 1;
};

// The log file, created readable by the user alone; what it held before is kept.
void OpenFile(LogState& state) {
    std::error_code ec;
    std::filesystem::create_directories(state.path.parent_path(), ec);
    state.file.open(state.path, std::ios::app);
    std::filesystem::permissions(
        state.path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ec);
    // Counting starts from what the file already holds, so a log appended to over several runs
    // still reaches the limit. A size that cannot be read counts as zero.
    state.fileBytes = std::filesystem::file_size(state.path, ec);
    if (ec) {
        state.fileBytes = 0;
    }
}

// A full log becomes "<name>.1" (replacing the older copy) and a new one starts.
void RotateIfFull(LogState& state) {
    if (state.fileBytes < state.rotateAt) {
        return;
    }
    // Closed before the rename, since an open stream would go on writing to the renamed file.
    state.file.close();
    std::filesystem::path old = state.path;
    old += ".1";
    std::error_code ec;
    // A failed rename is not reported: the same file is reopened for appending, and the next
    // written line tries again.
    std::filesystem::rename(state.path, old, ec);
    OpenFile(state);
}

LogState& State() {
    static LogState* state = new LogState(); // never destroyed: logging may happen during exit
    return *state;
}

} // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Log:
        return "Log";
    case LogLevel::Warning:
        return "Warning";
    case LogLevel::Error:
        return "Error";
    }
    return "Log";
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& state = State();
    std::vector<std::pair<int, Filter>> filters;
    {
        std::lock_guard lock(state.mutex);
        filters = state.filters;
    }
    // The first filter that returns true drops the message for every output, listeners included.
    for (auto& [id, drop] : filters) {
        if (drop(level, message)) {
            return;
        }
    }
    std::vector<std::pair<int, Listener>> listeners;
    {
        std::lock_guard lock(state.mutex);
        if (state.echo) {
            std::cerr << '[' << LogLevelName(level) << "] " << TerminalText(message, state.stderrIsTerminal)
                      << '\n';
        }
        if (state.file.is_open()) {
            const char* name = LogLevelName(level);
            state.file << '[' << name << "] " << message << '\n';
            // Flushed line by line, so earlier messages have left the process's buffer if it
            // crashes.
            state.file.flush();
            state.fileBytes += std::char_traits<char>::length(name) + 3 + message.size();
            RotateIfFull(state);
        }
        // The copy means that a listener removed by another thread at this moment may still
        // receive this message.
        listeners = state.listeners;
    }
    std::string line(message);
    for (auto& [id, listener] : listeners) {
        listener(level, line);
    }
}

int Log::AddListener(Listener listener) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    int id = state.nextId++;
    state.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.listeners, [id](const auto& entry) { return entry.first == id; });
}

int Log::AddFilter(Filter filter) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    int id = state.nextId++;
    state.filters.emplace_back(id, std::move(filter));
    return id;
}

void Log::RemoveFilter(int id) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.filters, [id](const auto& entry) { return entry.first == id; });
}

// An empty path turns file logging off. Otherwise the size is checked at once, as the existing
// file may already be full.
void Log::SetFile(const std::filesystem::path& path) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (state.file.is_open()) {
        state.file.close();
    }
    state.path = path;
    if (!path.empty()) {
        OpenFile(state);
        RotateIfFull(state);
    }
}

// The new limit is applied at the next written line or SetFile, not immediately.
void Log::SetFileRotation(std::uintmax_t bytes) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.rotateAt = bytes;
}

std::string Log::Excerpt(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return std::string(text);
    }
    // Since the text is longer than maxBytes, text[cut] exists. With "héllo" (6 bytes) and a limit
    // of 2, index 2 is the second byte of "é", so the cut moves back to 1 and the result is "h...
    // [cut: 6 bytes in all]". The note is added on top of maxBytes.
    std::size_t cut = maxBytes;
    // Never in the middle of a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return std::string(text.substr(0, cut)) + "... [cut: " + std::to_string(text.size()) + " bytes in all]";
}

void Log::SetEchoToStderr(bool echo) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.echo = echo;
}

std::string Log::Color(std::string_view color, std::string_view text) {
    std::string out;
    // The fixed tag parts take 7, 1 and 8 characters, so the reserved space holds the whole result
    // without growing.
    out.reserve(text.size() + color.size() + 17);
    out += "<color=";
    out += color;
    out += '>';
    out += text;
    out += "</color>";
    return out;
}

} // namespace engine

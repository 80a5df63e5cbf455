#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <vector>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextId = 1;
    std::ofstream file;
    bool echo = true;
};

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
    std::vector<std::pair<int, Listener>> listeners;
    {
        std::lock_guard lock(state.mutex);
        if (state.echo) {
            std::cerr << '[' << LogLevelName(level) << "] " << message << '\n';
        }
        if (state.file.is_open()) {
            state.file << '[' << LogLevelName(level) << "] " << message << '\n';
            state.file.flush();
        }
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

void Log::SetFile(const std::filesystem::path& path) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (state.file.is_open()) {
        state.file.close();
    }
    if (!path.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        state.file.open(path, std::ios::app);
    }
}

void Log::SetEchoToStderr(bool echo) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.echo = echo;
}

std::string Log::Color(std::string_view color, std::string_view text) {
    std::string out;
    out.reserve(text.size() + color.size() + 17);
    out += "<color=";
    out += color;
    out += '>';
    out += text;
    out += "</color>";
    return out;
}

} // namespace engine

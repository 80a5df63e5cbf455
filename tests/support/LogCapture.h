/*
 * Collects log lines in memory through a listener on the engine's log, registered in the
 * constructor and removed in the destructor. The callback appends under the same mutex the query
 * methods take, so logging and checking may happen on different threads.
 */
#pragma once

#include "engine/core/Log.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace testing_support {

// Records every log line while it lives, so tests can assert exact lines.
class LogCapture {
public:
    LogCapture() {
        // The callback holds this, which is why copying is deleted: a copy would share the id and
        // remove the listener twice.
        id_ = engine::Log::AddListener([this](engine::LogLevel level, const std::string& line) {
            std::lock_guard lock(mutex_);
            lines_.push_back({level, line});
        });
    }
    ~LogCapture() { engine::Log::RemoveListener(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        engine::LogLevel level;
        std::string text;
    };

    std::vector<Line> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    // Matches the whole line, unlike Contains, which accepts a fragment.
    int Count(const std::string& text) const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(
            std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; }));
    }
    bool Contains(const std::string& fragment) const {
        std::lock_guard lock(mutex_);
        return std::any_of(lines_.begin(), lines_.end(),
                           [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
    }
    int Errors() const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(std::count_if(
            lines_.begin(), lines_.end(), [](const Line& l) { return l.level == engine::LogLevel::Error; }));
    }
    // Drops what was recorded so far; the listener stays registered.
    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    int id_ = 0;
};

} // namespace testing_support

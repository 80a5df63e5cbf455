#include "core/console/DeveloperLog.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace marivel {

void DeveloperLog::OnEnable() {
    _mainThread = std::this_thread::get_id();
    // The listener only queues when called off the main thread, so it never
    // touches the text from a worker.
    _listenerId = engine::Log::AddListener([this](engine::LogLevel level, const std::string& message) {
        std::string line = std::string(engine::LogLevelName(level)) + " " + message + " >>> ";
        if (std::this_thread::get_id() == _mainThread) {
            AddLine(line);
        } else {
            std::lock_guard lock(_pendingMutex);
            _pending.push_back(std::move(line));
        }
    });
    AddLine("Enabled successfully.");
}

void DeveloperLog::OnDisable() {
    Unsubscribe();
    AddLine("Disabled successfully.");
}

void DeveloperLog::OnDestroy() {
    Unsubscribe();
}

void DeveloperLog::Unsubscribe() {
    if (_listenerId >= 0) {
        engine::Log::RemoveListener(_listenerId);
        _listenerId = -1;
    }
}

void DeveloperLog::Update() {
    std::vector<std::string> pending;
    {
        std::lock_guard lock(_pendingMutex);
        pending.swap(_pending);
    }
    for (const auto& line : pending) {
        AddLine(line);
    }
}

void DeveloperLog::AddLine(const std::string& line) {
    {
        std::lock_guard lock(_pendingMutex);
        _lineStarts.push_back(_stringBuilder.size());
        _stringBuilder += line;
        _stringBuilder += '\n';
    }
    if (_textArea) {
        _textArea->text = ShownText();
    }
}

std::string DeveloperLog::ShownText() const {
    std::lock_guard lock(_pendingMutex);
    std::size_t first = _lineStarts.size() > ShownLines ? _lineStarts[_lineStarts.size() - ShownLines] : 0;
    return _stringBuilder.substr(first);
}

std::string DeveloperLog::Contents() const {
    std::lock_guard lock(_pendingMutex);
    return _stringBuilder;
}

} // namespace marivel

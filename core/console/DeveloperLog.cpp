/*
 * Collects log lines in one growing string and shows the newest of them in a text area. Lines
 * logged on the main thread are added at once; those from other threads wait in _pending until
 * Update adds them. One mutex guards the queue, the string and the line offsets.
 */
#include "core/console/DeveloperLog.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace marivel {

void DeveloperLog::OnEnable() {
    // The thread that enables the component counts as the main one, and this must be known before
    // the listener can be called.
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
    // OnDisable and OnDestroy both come here; -1 marks that no listener is registered, so the
    // second call does nothing.
    if (_listenerId >= 0) {
        engine::Log::RemoveListener(_listenerId);
        _listenerId = -1;
    }
}

void DeveloperLog::Update() {
    // The queue is swapped out under the lock and added after its release, because AddLine locks
    // the same non-recursive mutex.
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
        _textArea->text = NewestLines(LinesForTextArea());
    }
}

std::size_t DeveloperLog::LinesForTextArea() const {
    if (!_textArea || _textArea->autoSize || _textArea->fontSize <= 0) {
        return ShownLines;
    }
    auto* rect = engine::RectOf(_textArea->gameObject());
    float height = rect ? rect->rect().height : 0;
    if (height <= 0) {
        return ShownLines;
    }
    // A row is at least the font size times the line spacing high (fonts' line skip is
    // larger); one more line covers the row cut by the top edge.
    float row = static_cast<float>(_textArea->fontSize) * std::max(_textArea->lineSpacing, 0.01f);
    // A height of 200 with font size 20 and line spacing 1 gives 10 rows plus 1, so 11 lines.
    auto rows = static_cast<std::size_t>(std::ceil(height / row)) + 1;
    return std::min(rows, ShownLines);
}

std::string DeveloperLog::ShownText() const {
    return NewestLines(ShownLines);
}

std::string DeveloperLog::NewestLines(std::size_t count) const {
    std::lock_guard lock(_pendingMutex);
    // The count must be at least 1. With three lines and a count of 2, the text starts at the
    // second line; with three or fewer lines and a count of 3, all of it is returned.
    std::size_t first = _lineStarts.size() > count ? _lineStarts[_lineStarts.size() - count] : 0;
    return _stringBuilder.substr(first);
}

std::string DeveloperLog::Contents() const {
    std::lock_guard lock(_pendingMutex);
    return _stringBuilder;
}

} // namespace marivel

#pragma once

#include "engine/core/Component.h"

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {
class Text;
}

namespace marivel {

// Mirrors every log line into an on-screen text while enabled. Each line is
// "{type} {message} >>> {stack trace}"; the engine log carries no stack
// trace, so that part is empty. Lines logged on other threads are shown at
// the next Update on the main thread.
//
// The text area shows only the newest ShownLines lines (a text of every line the run logged
// would be laid out again on each new line); Contents() keeps them all.
class DeveloperLog : public engine::Component {
public:
    static constexpr std::size_t ShownLines = 500;

    engine::Text* _textArea = nullptr;

    // The accumulated text, one line per entry, each ending with a line break.
    std::string Contents() const;
    // The newest ShownLines lines, as the text area shows them.
    std::string ShownText() const;

    std::string TypeName() const override { return "DeveloperLog"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void AddLine(const std::string& line);
    void Unsubscribe();

    std::string _stringBuilder;
    // Where each line of _stringBuilder starts.
    std::vector<std::size_t> _lineStarts;
    int _listenerId = -1;
    std::thread::id _mainThread;
    mutable std::mutex _pendingMutex;
    std::vector<std::string> _pending;
};

} // namespace marivel

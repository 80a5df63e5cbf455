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
// would be laid out again on each new line); Contents() keeps them all. Of those, it is given
// only as many as its rectangle can show: the area is bottom-aligned and clipped to its
// rectangle, and every log line takes at least one row, so older lines would lie wholly above
// the top edge and only cost layout time.
class DeveloperLog : public engine::Component {
public:
    static constexpr std::size_t ShownLines = 500;

    engine::Text* _textArea = nullptr;

    // The accumulated text, one line per entry, each ending with a line break.
    std::string Contents() const;
    // The newest ShownLines lines.
    std::string ShownText() const;
    // How many of the newest lines the text area is given: ShownLines, or fewer when its
    // rectangle holds fewer rows of its font size.
    std::size_t LinesForTextArea() const;

    std::string TypeName() const override { return "DeveloperLog"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void AddLine(const std::string& line);
    std::string NewestLines(std::size_t count) const;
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

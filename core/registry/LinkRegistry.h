#pragma once

#include <functional>

namespace marivel {

// Every `Link<I>` enrols its reset here the first time it is touched, so one call puts all
// links back to their not-built forms.
class LinkRegistry {
public:
    static void Add(std::function<void()> reset);
    static void ResetAll();
};

} // namespace marivel

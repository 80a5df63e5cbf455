#pragma once

#include <string>
#include <vector>

namespace marivel {

// Stand-ins for services whose real code has not been written yet record
// each call here (and in the log), so the flow that calls them can be tested.
// They never pretend a result they cannot know.
class Seams {
public:
    static void Record(const std::string& call);
    static const std::vector<std::string>& Calls();
    static void Clear();
};

} // namespace marivel

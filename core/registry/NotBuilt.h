#pragma once

#include <string>
#include <vector>

namespace marivel {

// The not-built form of a link records each call here (and logs it as "[not built yet] ..."),
// so the flow that calls a service not written yet can still be followed and tested.
class NotBuilt {
public:
    static void Record(const std::string& call);
    static const std::vector<std::string>& Calls();
    static bool Contains(const std::string& call);
    static void Clear();
};

} // namespace marivel

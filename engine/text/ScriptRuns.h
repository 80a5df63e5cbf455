#pragma once

#include "engine/text/Script.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

// A stretch of text in one script: code points [begin, end) of the text it
// was split from.
struct ScriptRun {
    Script script = Script::Common;
    size_t begin = 0;
    size_t end = 0;

    friend bool operator==(const ScriptRun&, const ScriptRun&) = default;
};

// Splits text into maximal runs of one script. Common characters (spaces,
// digits, punctuation) and combining marks join the run before them; those
// at the very start join the first run after them. A text of Common
// characters only is a single Common run; an empty text has no runs.
class ScriptRuns {
public:
    static std::vector<ScriptRun> Split(std::u32string_view text);
};

} // namespace engine

#include "engine/text/ScriptRuns.h"

namespace engine {

std::vector<ScriptRun> ScriptRuns::Split(std::u32string_view text) {
    std::vector<ScriptRun> runs;
    for (size_t i = 0; i < text.size(); ++i) {
        Script script = ScriptOf(text[i]);
        const bool neutral = script == Script::Common || script == Script::Inherited;
        if (runs.empty()) {
            runs.push_back({neutral ? Script::Common : script, i, i + 1});
            continue;
        }
        ScriptRun& last = runs.back();
        if (neutral || script == last.script) {
            last.end = i + 1;
        } else if (last.script == Script::Common) {
            // Only a leading stretch of neutral characters is still Common:
            // it takes the script of the first real letter.
            last.script = script;
            last.end = i + 1;
        } else {
            runs.push_back({script, i, i + 1});
        }
    }
    return runs;
}

} // namespace engine

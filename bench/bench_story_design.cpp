// Reading a 40-entry "ctr_" design file into its record, with the lookups an
// animator makes at start (every entry by name, the sequence, the names).
// Goal: at most 0.2 ms.
#include "engine/json/Json.h"
#include "story/animation/GenericAnimatorDesignData.h"

#include <benchmark/benchmark.h>
#include <string>

using marivel::story::SkeletonAnimatorDesignData;

// Gives the document as text rather than as a parsed value, so each timed pass pays for the JSON
// parsing as well as for filling the record.
static std::string DesignFile() {
    std::string text =
        R"({"start_anim": "idle", "touch_anim_sequence": ["e1", "e2", "e3", "e4"], "animation_list": [)";
    for (int i = 0; i < 40; ++i) {
        const std::string n = std::to_string(i);
        // The comma goes before each entry but the first, which keeps the list valid JSON. Entry 7
        // is named "e7" with the clip "clip7", so no two entries share a name.
        text +=
            std::string(i ? "," : "") + R"({"name": "e)" + n + R"(", "anim_name": "clip)" + n +
            R"(", "loop": false, "next_anim": "idle", "randomDelay": true, "randomMin": 0.1, "randomMax": 0.4,)" +
            R"( "transition_frame_min_max": [4, 12], "customEventTrigger": "OnStateEnd",)" +
            R"( "sound_effects": [{"sound_file": "effect)" + n +
            R"(", "start_keyframe": 8, "stop_keyframe": 20}]})";
    }
    return text + R"(], "spine_data": {"spines": [{"spine_file": "a", "spine_atlas": "b"}]}})";
}

static void BM_DesignFile_40Entries(benchmark::State& state) {
    const std::string text = DesignFile();
    for (auto _ : state) {
        auto read = engine::json::FromString<SkeletonAnimatorDesignData>(text);
        // A failed read ends the benchmark with the reader's own message, before the record is
        // dereferenced below.
        if (!read.Ok()) {
            state.SkipWithError(read.error.c_str());
            return;
        }
        const SkeletonAnimatorDesignData& record = *read.value;
        int found = 0;
        for (const auto& entry : record.animationDesignDataList) {
            // Looks up each of the 40 names once a pass. Summing the hits gives the calls a used
            // result, so they cannot be dropped as dead code.
            found += record.FindByName(entry.name) != nullptr;
        }
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(record.GetInteractionNames());
        benchmark::DoNotOptimize(record.GetSequenceByIndex(3));
    }
}
BENCHMARK(BM_DesignFile_40Entries)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

#pragma once

#include "engine/json/Json.h"

#include <optional>
#include <string>
#include <vector>

namespace marivel {

// One challenge a kid has worked on: the required stories read for it and its state.
struct ChallengeProgress {
    static constexpr std::string_view Completed = "complete";

    std::string id;
    std::vector<std::string> reqs_complete;
    std::optional<std::string> state; // "complete" when done; otherwise absent or the server's text

    ChallengeProgress() = default;
    explicit ChallengeProgress(std::string challengeId) : id(std::move(challengeId)) {}

    void Complete() { state = std::string(Completed); }
    bool IsComplete() const { return state && *state == Completed; }

    // "id: ..., Reqs Complete: [a, b], State: ..."
    std::string ToString() const;

    static void Describe(engine::json::Fields<ChallengeProgress>& f) {
        f.Field("id", &ChallengeProgress::id);
        f.Field("reqs_complete", &ChallengeProgress::reqs_complete);
        f.Field("state", &ChallengeProgress::state);
    }
};

} // namespace marivel

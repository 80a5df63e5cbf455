/*
 * Provides an implementation of the award pop-ups that opens nothing: each request is recorded
 * through NotBuilt with its challenge id or award name, and IsNotBuilt lets callers tell it from a
 * real one.
 */
#include "map/progression/IAwardWindows.h"

#include "core/registry/NotBuilt.h"

namespace marivel {

namespace {
struct NotBuiltAwardWindows : IAwardWindows {
    bool IsNotBuilt() const override { return true; }
    void ShowChallengeCompleteAnnouncement(const std::string& challengeId) override {
        NotBuilt::Record("ChallengeCompleteAnnouncementWindow " + challengeId);
    }
    void ShowAwardComplete(const std::string& achievementName) override {
        NotBuilt::Record("AwardCompleteWindow.Create " + achievementName);
    }
};
} // namespace

std::shared_ptr<IAwardWindows> IAwardWindows::MakeNotBuilt() {
    return std::make_shared<NotBuiltAwardWindows>();
}

} // namespace marivel

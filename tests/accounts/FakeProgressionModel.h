/*
 * Stands in for the progression model, so that a test decides what the code under test is told
 * about achievements, challenges and collectible sets. Install registers a new fake through Link
 * and hands the same object to the test, which then assigns functions to its members. Each
 * override forwards to the matching function if one is set.
 */
#pragma once

#include "accounts/progress/IProgressionModel.h"

#include <functional>
#include <memory>

namespace testing_support {

// A progression model whose answers a test sets one by one; an answer left unset knows no
// definition and does nothing, as the not-built form does (without recording).
struct FakeProgressionModel : marivel::IProgressionModel {
    // Looked up at each call, so a test may set or replace an answer after Install.
    std::function<std::optional<marivel::AchievementInfo>(const std::string&)> getAchievement;
    std::function<std::vector<marivel::ChallengeInfo>()> allChallenges;
    std::function<std::optional<marivel::ChallengeInfo>()> currentChallenge;
    std::function<std::optional<int>(const std::string&)> totalItemsNeeded;
    std::function<void(const std::string&)> queueUIAchievementNotification;
    std::function<void(const marivel::ChallengeInfo&)> setChallengeCompleteNotification;
    std::function<void()> initializeData;
    // Counted instead of forwarded, so a test can check how often the badges were unlocked without
    // setting anything.
    int unlockAllEarnedBadgesCalls = 0;

    std::optional<marivel::AchievementInfo> GetAchievement(const std::string& id) override {
        return getAchievement ? getAchievement(id) : std::nullopt;
    }
    std::vector<marivel::ChallengeInfo> AllChallenges() override {
        // An unset function gives an empty list here, where the single lookups give nullopt;
        // calling an empty std::function would throw.
        return allChallenges ? allChallenges() : std::vector<marivel::ChallengeInfo>{};
    }
    std::optional<marivel::ChallengeInfo> CurrentChallenge() override {
        return currentChallenge ? currentChallenge() : std::nullopt;
    }
    std::optional<int> TotalItemsNeeded(const std::string& setId) override {
        return totalItemsNeeded ? totalItemsNeeded(setId) : std::nullopt;
    }
    void QueueUIAchievementNotification(const std::string& id) override {
        if (queueUIAchievementNotification) {
            queueUIAchievementNotification(id);
        }
    }
    void SetChallengeCompleteNotification(const marivel::ChallengeInfo& challenge) override {
        if (setChallengeCompleteNotification) {
            setChallengeCompleteNotification(challenge);
        }
    }
    void UnlockAllEarnedBadges() override { ++unlockAllEarnedBadgesCalls; }
    void InitializeData() override {
        if (initializeData) {
            initializeData();
        }
    }

    // Installs a fresh fake and returns it.
    static std::shared_ptr<FakeProgressionModel> Install() {
        // A new object each time, so answers and the call count from an earlier test do not carry
        // over.
        auto fake = std::make_shared<FakeProgressionModel>();
        marivel::Link<marivel::IProgressionModel>::Use(fake);
        return fake;
    }
};

} // namespace testing_support

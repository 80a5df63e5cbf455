/*
 * Checks the life of a confetti effect: built idle from a registered template, shown by Play, and
 * removed either by a timed disposal or with its scene. Each test starts in an "Activity" scene
 * with the template freshly registered. An engine::Ref to the controller turns false once the
 * object is gone, and the tests count frames on that to measure the delay. The disposal cases
 * share one body and differ in what happens before and during the wait.
 */
#include "core/effects/ConfettiController.h"
#include "core/GlobalAssets.h"
#include "core/prefabs/PrefabCacher.h"
#include "core/prefabs/PrefabCacherObjectNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/particles/ParticleSystem.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace marivel;

namespace {

// The confetti of the activities comes from the built-in template that the global-assets
// object registers, as in the app.
class ConfettiControllerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Both resets come before CreateOnce, which registers the template anew. Resetting the
        // cacher afterwards would drop that template, and Create would then return nullptr.
        PrefabCacher::ResetForTests();
        GlobalAssets::Forget();
        ASSERT_NE(GlobalAssets::CreateOnce(), nullptr);
        engine::SceneManager::Register("Activity", [](engine::Scene&) {});
        engine::SceneManager::Register("Map", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Activity");
    }
    void TearDown() override {
        EngineFixture::TearDown();
        GlobalAssets::Forget();
        PrefabCacher::ResetForTests();
    }
    // Frames of 1/60 s until the confetti is gone (at most 10 s of them).
    int FramesUntilGone(const engine::Ref<ConfettiController>& confetti) {
        int frames = 0;
        while (confetti && frames < 600) {
            RunFrames(1);
            ++frames;
        }
        return frames;
    }
};

TEST_F(ConfettiControllerTest, CreateBuildsAnIdleBurstAtTheSceneRootAndPlayShowsIt) {
    engine::Ref<ConfettiController> confetti(ConfettiController::Create());
    ASSERT_TRUE(confetti);
    EXPECT_EQ(confetti->gameObject()->parent(), nullptr);
    ASSERT_TRUE(confetti->_particleSystem);
    RunFrames(5);
    EXPECT_FALSE(confetti->_particleSystem->IsAlive()) << "Create does not start the effect";
    confetti->Play();
    RunFrames(2);
    EXPECT_TRUE(confetti->_particleSystem->isPlaying());
    int particles = 0;
    // The effect can be spread over several particle systems, so the particles are summed over the
    // hierarchy.
    for (auto* system : confetti->gameObject()->GetComponentsInChildren<engine::ParticleSystem>()) {
        particles += system->particleCount();
    }
    EXPECT_GT(particles, 0);
}

// One frame plus 5 s after the first ScheduleForDisposal, played or not, whatever came after.
struct DisposalCase {
    const char* label;
    bool playFirst;
    bool playDuringWait;
    bool scheduleTwice;
};

class ConfettiDisposalTest : public ConfettiControllerTest,
                             public ::testing::WithParamInterface<DisposalCase> {};

// The count starts at the first schedule, so the 10 frames after an early Play are left out.
// Neither a Play nor a second schedule during the wait may move the end.
TEST_P(ConfettiDisposalTest, GoesOneFramePlusFiveSecondsAfterTheFirstSchedule) {
    const DisposalCase& c = GetParam();
    engine::Ref<ConfettiController> confetti(ConfettiController::Create());
    ASSERT_TRUE(confetti);
    if (c.playFirst) {
        confetti->Play();
        RunFrames(10);
    }
    confetti->ScheduleForDisposal();
    EXPECT_FALSE(confetti->_particleSystem->isEmitting());
    if (c.playDuringWait) {
        RunSeconds(1);
        confetti->Play();
        EXPECT_TRUE(confetti->_particleSystem->isEmitting()) << "Play restarts the emission";
    }
    if (c.scheduleTwice) {
        RunSeconds(2);
        confetti->ScheduleForDisposal();
    }
    // RunSeconds has already used up part of the wait at 60 frames a second, so those frames are
    // added back. Scheduled twice, 120 have passed and 181 remain, which makes 301; a restarted
    // wait would give 120 + 301 = 421.
    int waited = (c.playDuringWait ? 60 : 0) + (c.scheduleTwice ? 120 : 0);
    int frames = waited + FramesUntilGone(confetti);
    // The wait ends in frame 1 + 300; the object goes at the end of that frame.
    EXPECT_EQ(frames, 301) << c.label;
    EXPECT_FALSE(confetti);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConfettiDisposalTest,
                         ::testing::Values(DisposalCase{"never played", false, false, false},
                                           DisposalCase{"played", true, false, false},
                                           DisposalCase{"played again while waiting", true, true, false},
                                           DisposalCase{"scheduled twice", true, false, true}));

TEST_F(ConfettiControllerTest, SceneUnloadRemovesItAndANewOneIsIndependent) {
    engine::Ref<ConfettiController> confetti(ConfettiController::Create());
    confetti->Play();
    confetti->ScheduleForDisposal();
    RunSeconds(1);
    engine::SceneManager::LoadScene("Map");
    RunFrames(1);
    EXPECT_FALSE(confetti) << "the confetti goes with its scene";
    // The old confetti had about 4 s of its wait left. Running 6 s takes the clock past that
    // moment, so a leftover disposal would show up before the new confetti is made.
    RunSeconds(6);
    engine::Ref<ConfettiController> next(ConfettiController::Create());
    ASSERT_TRUE(next);
    // Six seconds is longer than the 5 s disposal delay, so a wait started by Create itself would
    // be noticed.
    RunSeconds(6);
    EXPECT_TRUE(next) << "an unscheduled confetti lives until its scene goes";
}

TEST_F(ConfettiControllerTest, MissingTemplateGivesNone) {
    // This undoes the registration from SetUp. Create then logs the missing name and returns
    // nullptr, so callers have to check its result.
    PrefabCacher::ResetForTests();
    testing_support::LogCapture log;
    EXPECT_EQ(ConfettiController::Create(), nullptr);
    EXPECT_TRUE(log.Contains("No loaded prefab called \"ActivitiesConfettiController\" found."));
}

} // namespace

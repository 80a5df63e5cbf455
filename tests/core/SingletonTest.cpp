/*
 * Checks who owns the instance slot of the two singleton bases across creation, destruction and
 * scene loads, and that the global routine host carries coroutines over a load. In the plain base
 * the newest object takes the slot; in the persistent one the first keeps it and later copies
 * remove themselves.
 */
#include "core/Singleton.h"
#include "core/GlobalCoroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace marivel;
using engine::GameObject;

namespace {

class Panel : public Singleton<Panel> {};

class Downloads : public SingletonPersistent<Downloads> {
public:
    static inline int creations = 0;
    bool duplicate = false;

protected:
    void Awake() override {
        // The base must run first, because IsDuplicate is read below. It does not stop a copy from
        // running the rest, so one original and one copy give creations == 2.
        SingletonPersistent<Downloads>::Awake();
        // The subclass's own creation code runs on a copy too.
        ++creations;
        duplicate = IsDuplicate();
    }
};

class SingletonTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Downloads::creations = 0;
        engine::SceneManager::Register("Scene", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Scene");
    }
};

TEST_F(SingletonTest, LastCreatedIsTheInstanceAndADestroyedOneTestsAbsent) {
    auto* first = GameObject::Create("A")->AddComponent<Panel>();
    auto* second = GameObject::Create("B")->AddComponent<Panel>();
    EXPECT_EQ(Panel::Instance(), second);
    EXPECT_TRUE(first->IsAlive());
    engine::SceneManager::LoadScene("Scene");
    EXPECT_EQ(Panel::Instance(), nullptr) << "the scene's instance is gone with its scene";
}

TEST_F(SingletonTest, PersistentCopyRemovesItselfAndTheFirstSurvivesLoads) {
    auto* first = GameObject::Create("Downloads")->AddComponent<Downloads>();
    auto* copy = GameObject::Create("Downloads copy")->AddComponent<Downloads>();
    EXPECT_EQ(Downloads::creations, 2);
    EXPECT_TRUE(copy->duplicate);
    EXPECT_EQ(Downloads::Instance(), first);
    // A copy goes within the next frame, so a Ref is taken while it is alive; unlike the raw
    // pointer, it can be tested afterwards.
    engine::Ref<GameObject> copyObject(copy->gameObject());
    RunFrames(1);
    EXPECT_FALSE(copyObject);
    engine::SceneManager::LoadScene("Scene");
    EXPECT_EQ(Downloads::Instance(), first);
    // Immediate destruction empties the slot before the next object is created; no frame runs in
    // between.
    engine::DestroyImmediate(first->gameObject());
    auto* next = GameObject::Create("Downloads again")->AddComponent<Downloads>();
    EXPECT_EQ(Downloads::Instance(), next) << "after the first is gone the next one takes over";
    EXPECT_FALSE(next->duplicate);
}

TEST_F(SingletonTest, GlobalRoutineHostRunsRoutinesAndRefusesWithoutAHost) {
    testing_support::LogCapture log;
    EXPECT_THROW(GlobalCoroutine::StartNew([]() -> engine::Routine<> { co_return; }()), std::logic_error);
    auto* host = GameObject::Create("GlobalAssets")->AddComponent<GlobalCoroutine>();
    // The host must outlive the load below, since the routine waiting on NextFrame resumes through
    // it.
    engine::DontDestroyOnLoad(host->gameObject());
    int steps = 0;
    GlobalCoroutine::StartNew([](int* s) -> engine::Routine<> {
        ++*s;
        co_await engine::NextFrame{};
        ++*s;
    }(&steps));
    EXPECT_EQ(steps, 1) << "runs to its first wait at once";
    engine::SceneManager::LoadScene("Scene");
    RunFrames(1);
    EXPECT_EQ(steps, 2) << "goes on across a scene load";
    bool inner = false;
    GlobalCoroutine::StartNew([](bool* done) -> engine::Routine<> {
        // The outer routine waits for the inner one, whose 0.1 s fits within the 0.2 s run below.
        co_await GlobalCoroutine::StartNewYield([](bool* d) -> engine::Routine<> {
            co_await engine::WaitForSeconds{0.1};
            *d = true;
        }(done));
    }(&inner));
    RunSeconds(0.2);
    EXPECT_TRUE(inner);
}

} // namespace

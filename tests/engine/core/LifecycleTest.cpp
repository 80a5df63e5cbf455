/*
 * Tests the order in which the engine calls component hooks, and what happens to objects on
 * destruction, reparenting, scene loads, pause and quit. A probe component appends a line to a
 * shared list for each hook it receives. Tests change objects, run frames through the engine
 * fixture and then compare that list or look at the objects. Some tests put code into a probe's
 * update, in order to act from inside a running frame.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> calls;

class Probe : public Component {
public:
    // Read at the moment a hook runs, so it has to be set before Awake for that entry to carry the
    // right name.
    std::string label = "probe";
    // Runs after the update has been recorded, so "Update" is in the list even if this function
    // throws or destroys the object.
    std::function<void(Probe&)> onUpdate;

protected:
    void Awake() override { calls.push_back(label + ".Awake"); }
    void OnEnable() override { calls.push_back(label + ".OnEnable"); }
    void Start() override { calls.push_back(label + ".Start"); }
    void Update() override {
        calls.push_back(label + ".Update");
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void LateUpdate() override { calls.push_back(label + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
    void OnApplicationPause(bool paused) override {
        calls.push_back(label + (paused ? ".Pause" : ".Resume"));
    }
    void OnApplicationQuit() override { calls.push_back(label + ".Quit"); }
};

Probe* AddProbe(GameObject* o, const std::string& label) {
    // Adding to an inactive object defers Awake, so the label can be set first.
    bool wasActive = o->activeSelf();
    o->SetActive(false);
    auto* p = o->AddComponent<Probe>();
    p->label = label;
    // Restoring the state wakes the probe with its label in place; if the object was inactive, the
    // probe stays asleep. Other components on an active object go through a disable and an enable
    // here.
    o->SetActive(wasActive);
    return p;
}

class LifecycleTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Cleared after the base setup, so hooks that might run during it do not show up in a
        // test's list.
        calls.clear();
    }
};

TEST_F(LifecycleTest, HooksRunInEngineOrderAcrossAFrameAndDestruction) {
    auto* o = GameObject::Create("A");
    AddProbe(o, "a");
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    RunFrames(2);
    // Switching the object off and on gives only OnDisable and OnEnable. Awake and Start do not
    // run a second time.
    o->SetActive(false);
    o->SetActive(true);
    DestroyImmediate(o);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate",
                                               "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnEnable",
                                               "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstActivatedAndDisabledComponentGetsNoStart) {
    auto* parent = GameObject::Create("P");
    parent->SetActive(false);
    auto* child = GameObject::Create("C", parent);
    auto* probe = child->AddComponent<Probe>();
    probe->label = "c";
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    // Disabled before the object is first activated: the probe still gets Awake then, but OnEnable
    // and Start wait until it is enabled.
    probe->setEnabled(false);
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake"}));
    RunFrames(1);
    // Still only Awake: a frame gives a disabled component neither Start nor updates.
    EXPECT_EQ(calls.size(), 1u);
    probe->setEnabled(true);
    RunFrames(1);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, DeferredDestroyKeepsObjectUntilEndOfFrameAndHandlesTurnAbsent) {
    auto* o = GameObject::Create("A");
    auto* child = GameObject::Create("B", o);
    Ref<GameObject> ref(o);
    Ref<GameObject> childRef(child);
    auto* probe = AddProbe(o, "a");
    Ref<Probe> probeRef(probe);
    probe->onUpdate = [](Probe& self) {
        Destroy(self.gameObject());
        // Still usable for the rest of this frame.
        calls.push_back(self.gameObject()->name());
    };
    RunFrames(1);
    // The handles turn false without being reset. The child goes with its parent although only the
    // parent was destroyed.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    // Access through a handle to a destroyed component throws; it does not follow a dangling
    // pointer.
    EXPECT_THROW(probeRef->enabled(), MissingReferenceError);
    // OnDestroy comes after the name recorded in the update, which shows that the destruction
    // waited.
    EXPECT_EQ(calls.back(), "a.OnDestroy");
}

TEST_F(LifecycleTest, ComponentMayDestroyItsOwnObjectImmediatelyInsideItsCallback) {
    auto* o = GameObject::Create("A");
    auto* probe = AddProbe(o, "a");
    AddProbe(GameObject::Create("B"), "b");
    probe->onUpdate = [](Probe& self) {
        // Unlike Destroy, this takes effect inside the callback, while the engine is still going
        // through the components of the frame.
        DestroyImmediate(self.gameObject());
        calls.push_back("after:" + self.label); // memory is still valid here
    };
    RunFrames(2);
    // b keeps updating; a is gone after its first Update.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.Update"), 1);
    // Two frames give two updates, so removing A in the middle of the first one did not make the
    // loop skip B.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "b.Update"), 2);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "after:a"), calls.end());
}

TEST_F(LifecycleTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    testing_support::LogCapture log;
    auto* a = AddProbe(GameObject::Create("A"), "a");
    AddProbe(GameObject::Create("B"), "b");
    a->onUpdate = [](Probe&) { throw std::runtime_error("boom"); };
    RunFrames(1);
    // The message names the component type, the hook, the object and the exception text.
    EXPECT_TRUE(log.Contains("Probe.Update on 'A' failed: boom"));
    EXPECT_NE(std::find(calls.begin(), calls.end(), "b.Update"), calls.end());
}

TEST_F(LifecycleTest, HierarchyLookupsAndSiblingOrder) {
    auto* root = GameObject::Create("Root");
    auto* a = GameObject::Create("A", root);
    auto* b = GameObject::Create("B", root);
    auto* deep = GameObject::Create("Deep", b);
    deep->setTag("GemPoint");
    deep->AddComponent<Probe>();
    b->SetActive(false);
    // FindChild follows a path relative to the object and also finds inactive children, unlike the
    // lookup by name below.
    EXPECT_EQ(root->FindChild("B/Deep"), deep);
    EXPECT_EQ(GameObject::Find("Root/A"), a);
    EXPECT_EQ(GameObject::Find("Deep"), nullptr) << "inactive objects are not found by name";
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
    // The argument true includes inactive objects. Without it the probe under the inactive B is
    // not found.
    EXPECT_NE(root->GetComponentInChildren<Probe>(true), nullptr);
    // The search upwards starts at the object itself, so its own component is the first match.
    EXPECT_EQ(deep->GetComponentInParent<Probe>(true), deep->GetComponent<Probe>());
    b->SetActive(true);
    EXPECT_EQ(GameObject::FindWithTag("GemPoint"), deep);
    EXPECT_EQ(GameObject::FindObjectOfType<Probe>(), deep->GetComponent<Probe>());
    // Moving B to the front pushes A from index 0 to 1.
    b->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    EXPECT_EQ(deep->Path(), "Root/B/Deep");
}

TEST_F(LifecycleTest, ReparentingKeepsOrResetsWorldPosition) {
    auto* p = GameObject::Create("P");
    p->transform().setLocalPosition({10, 5, 0});
    p->transform().setLocalScale({2, 2, 1});
    auto* c = GameObject::Create("C");
    c->transform().setLocalPosition({4, 1, 0});
    // With true the world position is kept and the local values are worked out from the parent: x
    // is (4 - 10) / 2 = -3, and the scale is 1 / 2 = 0.5.
    c->SetParent(p, true);
    EXPECT_FLOAT_EQ(c->transform().position().x, 4);
    EXPECT_FLOAT_EQ(c->transform().localPosition().x, -3);
    EXPECT_FLOAT_EQ(c->transform().localScale().x, 0.5f);
    auto* d = GameObject::Create("D");
    d->transform().setLocalPosition({1, 1, 0});
    // With false the local values are kept and the object moves in the world: x is 10 + 1 * 2 = 12
    // and y is 5 + 1 * 2 = 7.
    d->SetParent(p, false);
    EXPECT_FLOAT_EQ(d->transform().position().x, 12);
    EXPECT_FLOAT_EQ(d->transform().position().y, 7);
}

TEST_F(LifecycleTest, SceneLoadReplacesObjectsButKeepsSurvivorsAndNotifiesEveryLoad) {
    std::vector<std::string> loaded;
    SceneManager::Register("One", [](Scene&) { GameObject::Create("FromOne"); });
    SceneManager::Register("Two", [](Scene&) { GameObject::Create("FromTwo"); });
    // Subscribed before the first load, so that both loads are recorded.
    SceneManager::sceneLoaded().Subscribe([&](Scene& s, LoadSceneMode) { loaded.push_back(s.name()); });
    SceneManager::LoadScene("One");
    auto* keeper = GameObject::Create("Keeper");
    AddProbe(keeper, "k");
    DontDestroyOnLoad(keeper);
    // The handle is taken before scene "Two" is requested and has to read as absent once that
    // scene has replaced the first.
    Ref<GameObject> fromOne(GameObject::Find("FromOne"));
    // A load requested inside a frame happens at the end of that frame.
    keeper->GetComponent<Probe>()->onUpdate = [](Probe& p) {
        SceneManager::LoadScene("Two");
        p.onUpdate = nullptr;
    };
    RunFrames(1);
    EXPECT_FALSE(fromOne);
    EXPECT_NE(GameObject::Find("FromTwo"), nullptr);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_EQ(loaded, (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Two");
}

TEST_F(LifecycleTest, PauseResumeAndQuitReachEveryAwakeComponent) {
    AddProbe(GameObject::Create("A"), "a");
    auto* sleeping = GameObject::Create("B");
    sleeping->SetActive(false);
    sleeping->AddComponent<Probe>()->label = "b"; // never awoken: hears nothing
    // Drops the Awake and OnEnable entries, so only the pause, resume and quit calls are compared.
    calls.clear();
    Engine::SetPaused(true);
    Engine::SetPaused(false);
    Engine::Quit();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Pause", "a.Resume", "a.Quit"}));
}

TEST_F(LifecycleTest, DelayedCallIsCancelledWhenItsComponentIsDestroyed) {
    int fired = 0;
    auto* a = GameObject::Create("A")->AddComponent<Probe>();
    auto* b = GameObject::Create("B")->AddComponent<Probe>();
    // The two calls add different amounts, so the sum tells which of them ran: 1 means only A's,
    // 10 only B's and 11 both.
    a->Invoke([&] { ++fired; }, 0.5f);
    b->Invoke([&] { fired += 10; }, 0.5f);
    Destroy(b->gameObject());
    // 0.4 seconds is still before the delay of 0.5, and the next 0.2 pass it. B is destroyed by
    // then, so its call never adds its 10.
    RunSeconds(0.4);
    EXPECT_EQ(fired, 0);
    RunSeconds(0.2);
    EXPECT_EQ(fired, 1);
}

} // namespace

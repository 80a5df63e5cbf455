/*
 * Tests small shared helpers: an ordered dictionary, list shuffling and splitting, map and colour
 * helpers, a delayed event, and a parallel loop with a limit on running bodies. Most tests call
 * the helpers directly and need no scene. The delayed event uses the engine fixture, because its
 * timers advance as the test runs engine time. The shuffle tests share the global random
 * generator, so they set the seed before each sequence they compare.
 */
#include "core/GameManager.h"
#include "core/SerializableDictionary.h"
#include "core/utility/Color32Extensions.h"
#include "core/utility/DelayedEventTrigger.h"
#include "core/utility/ExtensionMethodDictionary.h"
#include "core/utility/ListExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "tests/support/EngineFixture.h"

#include <atomic>
#include <gtest/gtest.h>
#include <map>

using namespace marivel;
using namespace marivel::Utility;

namespace {

enum class Layout { LeftToRight, RightToLeft };
// Gives an enum key its text, which the not-found message at the end of the dictionary test
// contains.
std::string KeyText(Layout l) {
    return l == Layout::LeftToRight ? "LeftToRight" : "RightToLeft";
}

TEST(SerializableDictionary, FirstPairWinsSetMovesToTheEndAndErrorsNameTheKey) {
    SerializableDictionary<std::string, int> d;
    d.Add("a", 1);
    d.Add("b", 2);
    d.Add("a", 9); // present: ignored
    EXPECT_EQ(d.Get("a"), 1);
    d.Set("a", 3); // moves to the end
    EXPECT_EQ(d.Pairs().back().key, "a");
    EXPECT_EQ(d.Pairs().back().value, 3);
    d.Set("c", 4);
    EXPECT_EQ(d.Pairs().back().key, "c");

    // AppendRaw accepts a key that is already present, so x is held twice here. Lookup finds the
    // first pair, and one Remove takes both away.
    SerializableDictionary<std::string, int> editor;
    editor.AppendRaw("x", 1);
    editor.AppendRaw("x", 2);
    int v = 0;
    EXPECT_TRUE(editor.TryGetValue("x", v));
    EXPECT_EQ(v, 1);
    editor.Remove("x");
    EXPECT_FALSE(editor.Exists("x"));
    EXPECT_FALSE(editor.TryGetValue("x", v));
    // A failed lookup overwrites the output with the default value, so the earlier 1 does not
    // remain.
    EXPECT_EQ(v, 0);

    SerializableDictionary<std::string, int> other;
    other.Add("b", 20);
    other.Add("z", 26);
    // Merging keeps the value of a key already held: b stays 2 rather than becoming 20, and z is
    // appended.
    d.AddOtherDictionaryKVPs(other);
    EXPECT_EQ(d.Get("b"), 2);
    EXPECT_EQ(d.Pairs().back().key, "z");
    // Removal goes by key alone, since b is removed although its value is 2 here and 20 in the
    // other dictionary.
    d.RemoveOtherDictionaryKVPs(other);
    EXPECT_FALSE(d.Exists("b"));

    SerializableDictionary<std::string, int> empty;
    try {
        empty.Get("narration_story1_title");
        FAIL();
    } catch (const KeyNotFoundError& e) {
        EXPECT_STREQ(e.what(), "narration_story1_title not found in SerializableDictionary");
    }
    SerializableDictionary<Layout, int> byEnum;
    try {
        byEnum.Get(Layout::RightToLeft);
        FAIL();
    } catch (const KeyNotFoundError& e) {
        EXPECT_STREQ(e.what(), "RightToLeft not found in SerializableDictionary");
    }
}

TEST(ListExtensions, ShuffleAndSplit) {
    std::vector<int> none, one{7};
    engine::Random::SetSeed(1);
    ListExtensions::Shuffle(none);
    ListExtensions::Shuffle(one);
    // The first draw after shuffling an empty and a one-item list must equal the first draw after
    // a fresh seed. A shuffle that used up a random number would shift the sequence.
    int nextDraw = engine::Random::Range(0, 1000);
    engine::Random::SetSeed(1);
    EXPECT_EQ(engine::Random::Range(0, 1000), nextDraw) << "short lists draw nothing";
    EXPECT_EQ(one, std::vector<int>{7});

    std::vector<int> items{1, 2, 3, 4, 5, 6};
    engine::Random::SetSeed(42);
    auto a = items;
    ListExtensions::Shuffle(a);
    engine::Random::SetSeed(42);
    auto b = items;
    ListExtensions::Shuffle(b);
    EXPECT_EQ(a, b) << "a seed repeats the shuffle";
    // Sorting the shuffled copy back to the original shows that no item was lost or repeated.
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, items);

    std::vector<int> ten{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Ten items in fours give lists of 4, 4 and 2. Eight items divide evenly and must not leave an
    // empty third list.
    auto split = ListExtensions::SplitIntoSublists(ten, 4);
    ASSERT_EQ(split.size(), 3u);
    EXPECT_EQ(split[2], (std::vector<int>{8, 9}));
    EXPECT_EQ(ListExtensions::SplitIntoSublists(std::vector<int>(8), 4).size(), 2u);
    EXPECT_TRUE(ListExtensions::SplitIntoSublists(std::vector<int>{}, 4).empty());
}

TEST(Extensions, AccumulateAndColourComparisons) {
    std::map<std::string, int> gems;
    ExtensionMethodDictionary::AddAccumulate(gems, std::string("story1"), 2);
    ExtensionMethodDictionary::AddAccumulate(gems, std::string("story1"), 3);
    EXPECT_EQ(gems["story1"], 5);
    EXPECT_EQ(ExtensionMethodDictionary::GetIfExists(gems, std::string("story9"), -1), -1);
    // Both colours sum to 60, so neither is lighter or darker, yet they are not equal. The white
    // below has alpha 0 and still sums to 3 * 255 = 765, so alpha is left out.
    engine::Rgba8 a{10, 20, 30, 0}, b{30, 20, 10, 255};
    EXPECT_FALSE(Color32Extensions::IsLighterThan(a, b));
    EXPECT_FALSE(Color32Extensions::IsDarkerThan(a, b));
    EXPECT_FALSE(Color32Extensions::IsEqualTo(a, b));
    EXPECT_EQ(Color32Extensions::GetSumOfColorValues(engine::Rgba8{255, 255, 255, 0}), 765);
}

class DelayedEventTriggerTest : public testing_support::EngineFixture {};

TEST_F(DelayedEventTriggerTest, SingleUseFiresOnceAndReusableFiresPerCall) {
    auto* single = engine::GameObject::Create("Single")->AddComponent<DelayedEventTrigger>();
    auto* reusable = engine::GameObject::Create("Reusable")->AddComponent<DelayedEventTrigger>();
    single->_isSingleUse = true;
    int singleFired = 0, reusableFired = 0;
    single->_event.AddListener([&] { ++singleFired; });
    reusable->_event.AddListener([&] { ++reusableFired; });
    // The two calls on the single-use trigger must give one event. The reusable timers start at 0
    // and 0.25 seconds and are due at 0.5 and 0.75, so one has fired at 0.55 and both at 0.85.
    single->StartTimer(0.5f);
    single->StartTimer(0.5f);
    reusable->StartTimer(0.5f);
    RunSeconds(0.25);
    reusable->StartTimer(0.5f); // overlapping timers each fire
    RunSeconds(0.3);
    EXPECT_EQ(singleFired, 1);
    EXPECT_EQ(reusableFired, 1);
    RunSeconds(0.3);
    EXPECT_EQ(reusableFired, 2);
}

TEST(ForEachAsync, RunsEveryBodyBoundedAndReportsAFailureAtTheEnd) {
    std::atomic<int> running{0}, peak{0}, done{0};
    auto body = [&](const int& item) {
        int now = ++running;
        int seen = peak.load();
        // Raises the recorded peak without a lock. When another thread changes peak first, the
        // failed exchange reloads seen, and the loop ends once the stored peak is at least now.
        while (now > seen && !peak.compare_exchange_weak(seen, now)) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        --running;
        // Counted before the throw, so the total of 6 includes the failing item and shows that
        // items after it still ran.
        ++done;
        if (item == 3) {
            throw std::runtime_error("item 3 failed");
        }
    };
    auto future = GameManager::ForEachAsync<int>({1, 2, 3, 4, 5, 6}, 2, body);
    EXPECT_THROW(future.get(), std::runtime_error);
    EXPECT_EQ(done.load(), 6);
    EXPECT_LE(peak.load(), 2);

    std::vector<int> order;
    std::mutex m;
    // With a limit of 1 the bodies run one after another in list order. Calling get() waits for
    // them before order is read.
    GameManager::ForEachAsync<int>({1, 2, 3}, 1, [&](const int& i) {
        std::lock_guard lock(m);
        order.push_back(i);
    }).get();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    // An empty list must give a future that completes, or get() would wait for ever.
    GameManager::ForEachAsync<int>({}, 4, [](const int&) {}).get();
}

} // namespace

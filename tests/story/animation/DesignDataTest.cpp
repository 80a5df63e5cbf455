/*
 * Parses small JSON texts into design records and checks what arrives: which keys are read, which
 * are passed over, and how the lookups answer at and beyond the ends of their lists. The
 * design-file form uses keys such as "animation_list" and "next_anim" and drops the editor-only
 * ones. The last test builds a template whose component embeds the same record under member names
 * such as "animationDesignDataList", and there the editor-only members do arrive. A change to the
 * record's keys therefore has to be considered for both forms.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/json/Json.h"
#include "engine/templates/Template.h"
#include "story/animation/SkeletonAnimatorController.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <set>

using marivel::story::AnimationDesignData;
using marivel::story::SkeletonAnimatorDesignData;
using Trigger = AnimationDesignData::CustomEventTrigger;

namespace {

// A failed parse is recorded as a test failure but does not stop the caller, which goes on with a
// default record. A fatal ASSERT cannot be used here because the function returns a value. Tests
// that index into a list after this call rely on the text having been read.
SkeletonAnimatorDesignData Read(const std::string& text) {
    auto read = engine::json::FromString<SkeletonAnimatorDesignData>(text);
    EXPECT_TRUE(read.Ok()) << read.error;
    return read.value.value_or(SkeletonAnimatorDesignData{});
}

TEST(AnimationDesignData, AFileWithOnlyTheEntryListIsNotSequencedAndHasNoStartName) {
    auto record =
        Read(R"({"animation_list": [{"name": "idle", "anim_name": "idle", "loop": true}, {"name": "tap"}]})");
    EXPECT_FALSE(record.IsSequenced());
    EXPECT_EQ(record.start_anim, "") << "blank: the animator starts with \"idle\"";
    EXPECT_FALSE(record.initialized()) << "only Initialize() marks a loaded record";
    // The second entry has no "anim_name" and is still listed, so the names come from "name", in
    // list order.
    EXPECT_EQ(record.GetInteractionNames(), (std::vector<std::string>{"idle", "tap"}));
    // The check is on the optional itself, so it tells an absent name from one that is present but
    // blank.
    EXPECT_FALSE(record.animationDesignDataList[1].nextADDSingle) << "no \"next_anim\" is no name at all";
}

struct TriggerCase {
    const char* json;
    Trigger expected;
};

// Runs one test body over the number form and the name form of the trigger, so that both spellings
// lead to the same enum value.
class TriggerForms : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(TriggerForms, ReadByNumberOrName) {
    // The case's text is spliced in without added quotes, which is why the name cases carry their
    // own escaped quotes and the number cases have none.
    auto record = Read(std::string(R"({"animation_list": [{"name": "a", "customEventTrigger": )") +
                       GetParam().json + "}]}");
    // Fatal on purpose: the lines below read element 0, which does not exist if the list came back
    // empty.
    ASSERT_EQ(record.animationDesignDataList.size(), 1u);
    EXPECT_EQ(record.animationDesignDataList[0].customEventTrigger, GetParam().expected);
    EXPECT_EQ(record.animationDesignDataList[0].callCustomEvent(), GetParam().expected != Trigger::None);
}

INSTANTIATE_TEST_SUITE_P(DesignFile, TriggerForms,
                         ::testing::Values(TriggerCase{"3", Trigger::OnStateEnd},
                                           TriggerCase{"\"OnStateEnd\"", Trigger::OnStateEnd},
                                           TriggerCase{"0", Trigger::None},
                                           TriggerCase{"\"None\"", Trigger::None}));

TEST(AnimationDesignData, UnknownAndEditorOnlyKeysAreSkippedAndSkeletalKeysKept) {
    // The text mixes keys that are read with unknown ones and with members that only an embedded
    // record may set. The read has to succeed in spite of them, and the skipped ones must leave
    // their defaults in place: "_initialized" is true in the text, yet the record reports false.
    auto record = Read(R"({
      "start_anim": "wave", "touch_anim_sequence": ["a"], "anim_transitions": [["a", "b"]], "colour": "red",
      "_initialized": true,
      "spine_data": {"spines": [{"spine_file": "x.json", "spine_atlas": "x.atlas"}], "show_spine": true},
      "animation_list": [{"name": "a", "has_transition": true, "hasTransition": true, "nextFromList": true,
                          "nextADDList": ["z"], "next_anim": "b", "transition_frame_min_max": [3, 9],
                          "sound_effects": [{"sound_file": "roar", "start_keyframe": 16, "stop_keyframe": 40}],
                          "extra": 1}]})");
    EXPECT_FALSE(record.initialized());
    EXPECT_EQ(record.animationDesignDataTransitions, (std::vector<std::vector<std::string>>{{"a", "b"}}));
    ASSERT_EQ(record.spine_data.spines.size(), 1u);
    EXPECT_EQ(record.spine_data.spines[0].spine_atlas, "x.atlas");
    const AnimationDesignData& a = record.animationDesignDataList[0];
    // The two spellings are separate keys. "has_transition" lands in oldHasTransition, while
    // "hasTransition" is skipped in this form, so the text's true does not reach the member of
    // that name.
    EXPECT_TRUE(a.oldHasTransition);
    EXPECT_FALSE(a.hasTransition) << "an early end by frame range needs an editor record";
    EXPECT_FALSE(a.nextFromList);
    EXPECT_TRUE(a.nextADDList.empty());
    // Had "nextFromList" and "nextADDList" been taken from the text, the draw would have given
    // "z". With both skipped, the single name from "next_anim" is the answer.
    EXPECT_EQ(a.nextADD(), "b");
    EXPECT_EQ(a.sound_effects[0].stop_keyframe, 40);
}

TEST(AnimationDesignData, Lookups) {
    auto record = Read(R"({"touch_anim_sequence": ["a", "b"],
        "animation_list": [{"name": "a", "anim_name": "first"}, {"name": "a", "anim_name": "second"}, {"name": "b"}]})");
    EXPECT_TRUE(record.IsSequenced());
    EXPECT_EQ(record.GetSequenceByIndex(1), "b");
    // The sequence holds two names, so 0 and 1 are the valid positions. Out of range gives an
    // empty optional here, while the entry lookups below give a null pointer.
    EXPECT_FALSE(record.GetSequenceByIndex(2)) << "an index equal to the length gives no name";
    EXPECT_FALSE(record.GetSequenceByIndex(-1));
    EXPECT_EQ(record.GetADDByIndex(-1), nullptr);
    EXPECT_EQ(record.GetADDByIndex(3), nullptr);
    EXPECT_EQ(record.GetADDByIndex(2)->name, "b");
    EXPECT_EQ(record.FindByName("a")->clipName, "first") << "the first entry of a name wins";
    EXPECT_EQ(record.FindByName("A"), nullptr) << "names compare exactly";
    // A dropdown row pairs a name with its position in the list. That keeps the two entries called
    // "a" apart as 0 and 1, whereas a lookup by name reaches only the first.
    EXPECT_EQ(record.GetInteractionDropdownList()[1], (std::pair<std::string, int>{"a", 1}));
    SkeletonAnimatorDesignData empty;
    // An empty list yields one placeholder row instead of none. Its index 0 does not refer to an
    // entry, since the list has none.
    EXPECT_EQ(empty.GetInteractionNames(), (std::vector<std::string>{"No List Available"}));
    EXPECT_EQ(empty.GetInteractionDropdownList(),
              (std::vector<std::pair<std::string, int>>{{"No List Available", 0}}));
}

// The successor is chosen anew when nextADD is called, so two calls on one entry may give
// different names. A caller that needs one consistent answer has to keep the result.
TEST(AnimationDesignData, NextFromListDrawsEachReadAndFallsBackWhenEmpty) {
    AnimationDesignData entry;
    entry.nextADDSingle = "single";
    entry.nextFromList = true;
    EXPECT_EQ(entry.nextADD(), "single") << "an empty candidate list falls back";
    entry.nextADDList = {"x", "y"};
    // A fixed seed makes the draws repeatable. With two equally likely names, 40 draws would miss
    // one of them about twice in 2 to the power of 40.
    engine::Random::SetSeed(3);
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) {
        // An absent name would enter the set as "" and make the exact comparison below fail, as
        // would "single".
        seen.insert(entry.nextADD().value_or(""));
    }
    EXPECT_EQ(seen, (std::set<std::string>{"x", "y"}));
    AnimationDesignData none = AnimationDesignData::NoAnimation();
    EXPECT_EQ(none.name, "No Animation");
    // Comparing an optional with "" holds only if a value is present, so this entry has a blank
    // successor, not a missing one.
    EXPECT_EQ(none.nextADD(), "");
}

TEST(AnimationDesignData, AMalformedFileNamesThePlace) {
    // Calls the parser directly because Read would count the expected failure as a test failure.
    auto read = engine::json::FromString<SkeletonAnimatorDesignData>(
        R"({"animation_list": [{"name": "a"}, {"name": "b", "loop": "yes"}]})");
    EXPECT_FALSE(read.Ok());
    // Positions in the reported path count from zero, so [1] is the second entry, the one whose
    // "loop" is a string.
    EXPECT_NE(read.error.find("$.animation_list[1].loop"), std::string::npos) << read.error;
}

class EmbeddedRecord : public testing_support::EngineFixture {};

// The same members that the design-file form drops are set here through the component's fields,
// including the "_initialized" mark.
TEST_F(EmbeddedRecord, TemplatesCarryTheEditorOnlyMembers) {
    auto* root = engine::Template::Instantiate(R"({"root": {"name": "Hen", "components": [
      {"type": "SkeletonAnimatorController", "enabled": false, "fields": {"_skeletonAnimatorDesignData": {
        "_initialized": true, "start_anim": "idle",
        "animationDesignDataList": [{"name": "idle", "clipName": "idle", "loop": true,
          "nextFromList": true, "nextADDList": ["peck", "look"], "hasTransition": true,
          "transition_frame_min_max": [4, 8], "customEventTrigger": "OnStateEnd",
          "customOnAnimationEndEvent": [{"operation": "TapAnimation"}]}]}}}]}})",
                                               "Hen");
    ASSERT_NE(root, nullptr);
    const auto& record =
        root->GetComponent<marivel::SkeletonAnimatorController>()->_skeletonAnimatorDesignData;
    EXPECT_TRUE(record.initialized());
    // With at(), an empty list ends the test with an exception instead of reading past the end.
    const AnimationDesignData& idle = record.animationDesignDataList.at(0);
    EXPECT_TRUE(idle.nextFromList);
    EXPECT_TRUE(idle.hasTransition);
    EXPECT_EQ(idle.nextADDList.size(), 2u);
    EXPECT_FALSE(idle.customOnAnimationEndEvent.empty());
}

} // namespace

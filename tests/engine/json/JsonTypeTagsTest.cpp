/*
 * Tests lists of base-class pointers whose elements carry a "$type" tag naming the derived type.
 * Reading looks up the tag to create the right object, and writing looks up the object's type to
 * put the tag back. Both depend on a registry shared by the whole process, so the fixture fills it
 * before the first test runs. The tests go from a full round trip to the edges: a tag in a late
 * position, no tag, a null element, a clash in the registry and a type that was never registered.
 */
#include "tests/engine/json/TestRecords.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace json_test {
namespace {

using engine::json::FromString;
using engine::json::ToString;

class JsonTypeTags : public ::testing::Test {
protected:
    // Runs once ahead of the suite's tests, not before each. RegistryRefusesTakenTagsAndTypes
    // relies on it as well, since it needs tags that are already taken.
    static void SetUpTestSuite() { RegisterMessageTypes(); }
};

// Holds both derived kinds, both lists, three ways to end a date-time and a null _storyId. In each
// message the base members come after the tag and before the derived ones, the order in which
// Describe lists them.
const std::string QueueGolden =
    R"({"list":[{"$type":"OAuthAPI.ApiLayer.UpdateStoryMessage, Marivel",)"
    R"("created":"2024-03-05T14:07:09.1234567+02:00","kidId":7,"_storyId":"story12"},)"
    R"({"$type":"OAuthAPI.ApiLayer.AddKidMessage, Marivel","created":"2024-03-05T14:07:10-05:30","kidId":-1,)"
    R"("kid":{"progress":{"Achievements":[],"Stories":[],"collections":[],"gemsCollectedPerStory":{}},)"
    R"("serverState":"Sent","avatar_id":2,"color_id":3,"created_dt":null,"id":-1,"name":"Ann"}}],)"
    R"("failList":[{"$type":"OAuthAPI.ApiLayer.UpdateStoryMessage, Marivel",)"
    R"("created":"2024-01-01T00:00:00Z","kidId":3,"_storyId":null}]})";

TEST_F(JsonTypeTags, QueueFileRoundTripsWithEachMessageAsItsOwnKind) {
    auto queue = FromString<QueueData>(QueueGolden);
    ASSERT_TRUE(queue.Ok()) << queue.error;
    ASSERT_EQ(queue.value->list.size(), 2u);
    // dynamic_cast gives null unless the object really is of this type, so it proves that the tag
    // chose the class and that no plain ServerMessage was made.
    auto* story = dynamic_cast<UpdateStoryMessage*>(queue.value->list[0].get());
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->_storyId, "story12");
    EXPECT_EQ(story->kidId, 7);
    auto* add = dynamic_cast<AddKidMessage*>(queue.value->list[1].get());
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->kid.name, "Ann");
    EXPECT_EQ(add->kid.serverState, ServerState::Sent);
    ASSERT_EQ(queue.value->failList.size(), 1u);
    EXPECT_NE(dynamic_cast<UpdateStoryMessage*>(queue.value->failList[0].get()), nullptr);
    EXPECT_EQ(ToString(*queue.value), QueueGolden);
}

TEST_F(JsonTypeTags, TagComesFirstAndIsFoundAnywhereOnReading) {
    QueueData queue;
    auto message = std::make_unique<UpdateStoryMessage>();
    message->_storyId = "story4";
    queue.list.push_back(std::move(message));
    std::string text = ToString(queue);
    EXPECT_TRUE(
        text.starts_with(R"({"list":[{"$type":"OAuthAPI.ApiLayer.UpdateStoryMessage, Marivel","created")"));

    // The tag follows kidId here, so the reader cannot create the object from the first member
    // alone, and the kidId it has already passed must still reach the object.
    auto late = FromString<QueueData>(
        R"({"list":[{"kidId":4,"$type":"OAuthAPI.ApiLayer.UpdateStoryMessage, Marivel"}]})");
    ASSERT_TRUE(late.Ok()) << late.error;
    EXPECT_NE(dynamic_cast<UpdateStoryMessage*>(late.value->list[0].get()), nullptr);
    EXPECT_EQ(late.value->list[0]->kidId, 4);
}

TEST_F(JsonTypeTags, BaseTypeIsWrittenWithoutTagAndReadWhenTagIsMissing) {
    QueueData queue;
    queue.list.push_back(std::make_unique<ServerMessage>());
    // A null pointer is written as null and keeps its place in the list, so the positions of other
    // messages do not shift.
    queue.list.push_back(nullptr);
    EXPECT_EQ(ToString(queue),
              R"({"list":[{"created":"0001-01-01T00:00:00","kidId":0},null],"failList":[]})");
    auto back = FromString<QueueData>(ToString(queue));
    ASSERT_TRUE(back.Ok()) << back.error;
    const ServerMessage& first = *back.value->list[0];
    // A dynamic_cast to the base would succeed for derived objects too. typeid on a reference to a
    // polymorphic object gives its actual type, so this rules them out.
    EXPECT_EQ(typeid(first), typeid(ServerMessage));
    EXPECT_EQ(back.value->list[1], nullptr);
}

TEST_F(JsonTypeTags, RegistryRefusesTakenTagsAndTypes) {
    // The first call offers a new tag for a type that has one; the second offers a tag that
    // belongs to another type. The extra parentheses keep the comma between the template arguments
    // from splitting the macro's argument.
    EXPECT_FALSE((engine::json::RegisterType<ServerMessage, AddKidMessage>("Another tag")));
    EXPECT_FALSE((engine::json::RegisterType<ServerMessage, UpdateStoryMessage>(
        "OAuthAPI.ApiLayer.AddKidMessage, Marivel")));
}

// Describes itself properly but is never given a tag, so the missing registration is the only
// reason for the fallback.
struct UnregisteredMessage : ServerMessage {
    int extra = 1;
    static void Describe(Fields<UnregisteredMessage>& f) {
        f.Base<ServerMessage>();
        f.Field("extra", &UnregisteredMessage::extra);
    }
};

TEST_F(JsonTypeTags, UnregisteredDerivedTypeIsLoggedAndWrittenAsItsBase) {
    QueueData queue;
    queue.list.push_back(std::make_unique<UnregisteredMessage>());
    // Must exist before ToString runs, because the message is logged during the write.
    testing_support::LogCapture log;
    // "extra" is missing because only the base's members are written. The write still succeeds,
    // and the log entry is the only sign of the loss.
    EXPECT_EQ(ToString(queue), R"({"list":[{"created":"0001-01-01T00:00:00","kidId":0}],"failList":[]})");
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_TRUE(log.Contains("JSON write: $.list[0]: no \"$type\" tag is registered for the type"));
}

} // namespace
} // namespace json_test

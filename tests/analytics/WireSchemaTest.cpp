/*
 * Pins down how the event messages look on the wire: which fields are written, how equality treats
 * unset fields, and how packed events are named. WireFields parses serialized bytes without a
 * schema, so a test sees the field numbers really sent instead of what the generated accessors
 * report. The remaining tests build messages or raw bytes by hand and compare the parsed results.
 */
#include "analytics/EventBatch.h"
#include "halvern.ember.tallywick.api.model.AnalyticsContext.pb.h"
#include "v2.BackgroundEvent.pb.h"
#include "v2.CompletionEvent.pb.h"
#include "v2.ForegroundEvent.pb.h"
#include "v2.ImpressionEvent.pb.h"
#include "v2.UserPropertiesEvent.pb.h"

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <set>

namespace {

using namespace halvern::ember::tallywick::api::model;
using google::protobuf::util::MessageDifferencer;
using marivel::analytics::EventBatch;

// The field numbers present on the wire, read with an empty message of the
// same kind that keeps every field as unknown.
std::set<int> WireFields(const std::string& bytes) {
    google::protobuf::UnknownFieldSet set;
    EXPECT_TRUE(set.ParseFromString(bytes));
    std::set<int> numbers;
    for (int i = 0; i < set.field_count(); ++i) {
        // A set drops repeats, so a field number that occurs several times on the wire counts
        // once.
        numbers.insert(set.field(i).number());
    }
    return numbers;
}

TEST(WireSchema, PresenceFollowsTheSchema) {
    v2::ImpressionEvent impression;
    impression.set_content_type(PAGE);
    impression.set_created_micros(0); // created on a whole second: present with 0
    EXPECT_EQ(WireFields(impression.SerializeAsString()), (std::set<int>{2, 203}));

    v2::ForegroundEvent foreground;
    foreground.set_source(v2::APP_ICON);
    EXPECT_EQ(WireFields(foreground.SerializeAsString()), (std::set<int>{1}));
    // An event with no fields set serializes to no bytes at all; its type name alone carries the
    // meaning.
    EXPECT_TRUE(WireFields(v2::BackgroundEvent().SerializeAsString()).empty());

    v2::CompletionEvent completion;
    completion.set_success(false);
    completion.set_completion_context(v2::COMPLETION_CONTEXT_NONE);
    completion.set_secondary_content_id("");
    completion.set_tertiary_content_id("");
    // The false flag and the NONE context are default values without presence and are not written.
    // The two empty strings do have presence, so they remain as 53 and 54.
    EXPECT_EQ(WireFields(completion.SerializeAsString()), (std::set<int>{53, 54}));

    AnalyticsContext offline;
    offline.set_network_interface_type(v2::OFFLINE);
    // Calling mutable_geo is enough to mark the submessage present. It is the only field written,
    // as the OFFLINE type leaves nothing on the wire.
    offline.mutable_geo(); // place unknown: still an empty message
    EXPECT_EQ(WireFields(offline.SerializeAsString()), (std::set<int>{6}));
}

TEST(WireSchema, EqualityComparesValuesNotPresence) {
    AnalyticsGeoContext empty, blank;
    blank.set_city("");
    blank.set_region("");
    blank.set_country("");
    // Equivalent treats an unset field as equal to one holding its default, whereas the serialized
    // bytes still differ.
    EXPECT_TRUE(MessageDifferencer::Equivalent(empty, blank));
    EXPECT_NE(empty.SerializeAsString(), blank.SerializeAsString());

    AnalyticsContext withGeo, withoutGeo;
    withGeo.mutable_geo();
    EXPECT_TRUE(withGeo.has_geo());
    EXPECT_FALSE(withoutGeo.has_geo());
    EXPECT_NE(withGeo.SerializeAsString(), withoutGeo.SerializeAsString());
}

TEST(WireSchema, UnknownFieldsSurviveAParseAndAWrite) {
    AnalyticsContext newer;
    newer.set_session_id("s");
    std::string bytes = newer.SerializeAsString();
    // The tag is 100 * 8 + 0 = 800, which as a varint is a0 06. Appending it works because a
    // protobuf message is just a sequence of fields.
    bytes += std::string("\xa0\x06\x07", 3); // field 100, varint 7: unknown to this schema
    AnalyticsContext parsed;
    ASSERT_TRUE(parsed.ParseFromString(bytes));
    // Changing a known field first shows that the unknown one also survives an edit between
    // parsing and writing.
    parsed.mutable_device()->set_installation_id("i");
    EXPECT_EQ(WireFields(parsed.SerializeAsString()).count(100), 1u);
}

TEST(WireSchema, PackedEventsCarryTheBareTypeName) {
    std::vector<std::unique_ptr<google::protobuf::Message>> events;
    events.push_back(std::make_unique<v2::ImpressionEvent>());
    events.push_back(std::make_unique<v2::CompletionEvent>());
    events.push_back(std::make_unique<v2::ForegroundEvent>());
    events.push_back(std::make_unique<v2::BackgroundEvent>());
    auto batch = EventBatch::Build(
        AnalyticsContext(), events,
        std::chrono::system_clock::time_point(std::chrono::milliseconds(1'700'000'000'999)));
    ASSERT_EQ(batch.events_size(), 4);
    const char* names[] = {"v2.ImpressionEvent", "v2.CompletionEvent", "v2.ForegroundEvent",
                           "v2.BackgroundEvent"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(batch.events(i).type_url(), names[i]);
    }
    // The time is split into whole seconds and a remainder; the 999 milliseconds past the second
    // are expected in sent_micros as 999.
    EXPECT_EQ(batch.sent(), 1'700'000'000);
    EXPECT_EQ(batch.sent_micros(), 999);
    EXPECT_TRUE(batch.has_context());
}

TEST(WireSchema, RepeatedIdsReadPackedOrUnpacked) {
    v2::UserPropertiesEvent packed;
    packed.add_reminder_item_ids(3);
    packed.add_reminder_item_ids(300);
    // The same list as two separate elements of field 13.
    std::string unpacked = std::string("\x68\x03\x68\xac\x02", 5);
    v2::UserPropertiesEvent a, b;
    ASSERT_TRUE(a.ParseFromString(packed.SerializeAsString()));
    ASSERT_TRUE(b.ParseFromString(unpacked));
    EXPECT_TRUE(MessageDifferencer::Equals(a, b));
}

} // namespace

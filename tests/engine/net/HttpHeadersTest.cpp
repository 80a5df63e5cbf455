/*
 * Checks that header fields form an ordered list which may hold a name several times and is
 * searched without regard to case, and that the validity test turns away names and values that
 * would break a header line.
 */
#include "engine/net/HttpHeaders.h"

#include <gtest/gtest.h>

namespace {

using engine::HttpHeaders;

TEST(HttpHeaders, KeepsOrderAndLooksUpWithoutCase) {
    HttpHeaders headers;
    headers.Add("X-B", "2");
    headers.Add("x-a", "1");
    headers.Add("X-B", "3");
    ASSERT_EQ(headers.Size(), 3u);
    EXPECT_EQ(headers.Fields()[0].first, "X-B");
    EXPECT_EQ(headers.Get("x-b"), "2"); // the first of several
    EXPECT_EQ(headers.Get("X-A"), "1");
    EXPECT_FALSE(headers.Get("X-C").has_value());
    EXPECT_EQ(headers.ValueOr("X-C", "none"), "none");

    headers.Set("x-B", "9"); // replaces the first in place, drops the later one
    ASSERT_EQ(headers.Size(), 2u);
    // The field keeps the spelling it was first added with, "X-B", although Set was given "x-B".
    EXPECT_EQ(headers.Fields()[0], (HttpHeaders::Field{"X-B", "9"}));
    EXPECT_EQ(headers.Fields()[1].first, "x-a");

    headers.Set("New", "n"); // appended when absent
    EXPECT_EQ(headers.Fields().back(), (HttpHeaders::Field{"New", "n"}));
    headers.Remove("X-A");
    EXPECT_FALSE(headers.Has("x-a"));
}

TEST(HttpHeaders, RejectsFieldsThatCouldSmuggleLines) {
    EXPECT_TRUE(HttpHeaders::IsValidField("Authorization", "Bearer abc.def"));
    EXPECT_TRUE(HttpHeaders::IsValidField("X-Empty", ""));
    EXPECT_FALSE(HttpHeaders::IsValidField("", "v"));
    EXPECT_FALSE(HttpHeaders::IsValidField("Bad Name", "v"));
    EXPECT_FALSE(HttpHeaders::IsValidField("Bad:Name", "v"));
    // A line break in a value would end the field and start another.
    EXPECT_FALSE(HttpHeaders::IsValidField("X", "a\r\nInjected: 1"));
    EXPECT_FALSE(HttpHeaders::IsValidField("X", "a\nb"));
    // The length of 3 keeps the zero byte; the bare literal would stop there and pass just "a".
    EXPECT_FALSE(HttpHeaders::IsValidField("X", std::string("a\0b", 3)));
}

} // namespace

/*
 * Runs GitLabAPI against a local HTTP server with canned replies. A test writes the configuration
 * file into its own working folder, asks for a variable, waits for the task with get() and then
 * looks at the value, the requests received or the log. Covered are the exact key match, a refused
 * request and a missing or unusable configuration.
 */
#include "core/console/GitLabAPI.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeHttpServer.h"
#include "tests/support/LogCapture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace marivel;

namespace {

// The client reads its configuration from the working folder; each test works in its own.
class GitLabAPITest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The working folder belongs to the whole process, so it is remembered here and put back
        // in TearDown; otherwise later tests would run in this test's folder.
        saved_ = std::filesystem::current_path();
        std::filesystem::current_path(DataDir());
        // The second entry has only three of the first one's fields, so the look-ups also meet a
        // sparse entry.
        server.SetReply(
            "/api/v4/projects/7/variables", 200,
            R"([{"variable_type": "env_var", "key": "STORE_KEY", "value": "s3cret", "hidden": false,
                             "protected": true, "masked": true, "raw": false, "environment_scope": "*",
                             "description": null},
                            {"variable_type": "env_var", "key": "OTHER", "value": "o"}])");
        server.SetReply("/refused", 403, R"({"message": "403 Forbidden"})");
    }
    void TearDown() override {
        std::filesystem::current_path(saved_);
        EngineFixture::TearDown();
    }
    void Configure(const std::string& path, const std::string& token = "glpat-test") {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the client reads it. Opening it truncates, so a second call replaces the configuration.
        // Path and token are pasted in unescaped and must not contain quotes or backslashes.
        std::ofstream(GitLabAPI::ConfigPath)
            << R"({"APIUrl": ")" << server.Url(path) << R"(", "Token": ")" << token << R"("})";
    }
    testing_support::FakeHttpServer server;
    std::filesystem::path saved_;
};

TEST_F(GitLabAPITest, AVariableIsFoundByItsExactKeyWithTheTokenSent) {
    Configure("/api/v4/projects/7/variables");
    EXPECT_EQ(GitLabAPI::GetVariable("STORE_KEY").get(), "s3cret");
    // A key that differs only in case counts as missing, and a missing key yields an empty string
    // rather than an error.
    EXPECT_EQ(GitLabAPI::GetVariable("store_key").get(), "");
    EXPECT_EQ(GitLabAPI::GetVariable("MISSING").get(), "");
    auto requests = server.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front().headers.Get("PRIVATE-TOKEN").value_or(""), "glpat-test");
}

TEST_F(GitLabAPITest, ARefusedRequestIsLoggedWithoutTheTokenAndYieldsNothing) {
    Configure("/refused", "glpat-hidden");
    testing_support::LogCapture log;
    EXPECT_EQ(GitLabAPI::GetVariable("STORE_KEY").get(), "");
    EXPECT_TRUE(log.Contains("Request failed: "));
    // Looks through all captured lines, not just the failure message, because the token could slip
    // out in another one.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("glpat-hidden"), std::string::npos) << line.text;
    }
}

TEST_F(GitLabAPITest, AMissingOrBrokenConfigurationEndsTheTaskWithItsError) {
    try {
        GitLabAPI::GetVariable("STORE_KEY").get();
        // Without this the test would pass when nothing is thrown. The catch is written out
        // because the message is checked too: rfind with position 0 returns 0 only if the text
        // starts with the prefix.
        FAIL() << "no configuration";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Failed to load configuration: ", 0), 0u) << e.what();
    }
    std::ofstream(GitLabAPI::ConfigPath) << "{not json";
    EXPECT_THROW(GitLabAPI::LoadConfiguration(), std::runtime_error);
    // A bare null is valid JSON, so loading succeeds and leaves the address empty, unlike the
    // malformed text above.
    std::ofstream(GitLabAPI::ConfigPath) << "null";
    EXPECT_NO_THROW(GitLabAPI::LoadConfiguration());
    EXPECT_EQ(GitLabAPI::ApiUrl(), "");
}

} // namespace

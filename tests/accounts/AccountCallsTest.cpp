// The account calls: creation, password reset, deletion and the confirmation test.
#include "accounts/api/AccountHash.h"
#include "tests/accounts/ApiServerFixture.h"
#include "tests/support/LogCapture.h"

using namespace marivel;

namespace {

// The creation, password reset, deletion and confirmation tests share this fixture; each prepares
// a reply for a path with server.SetReply, makes the call and waits for its record with Await
// before reading it.
class AccountCallsTest : public testing_support::ApiServerFixture {};

TEST(AccountHash, IsMd5OfTheAsciiForm) {
    EXPECT_EQ(AccountHash::MD5Hash(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(AccountHash::MD5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // In UTF-8 ñ takes two bytes and € takes three, so the eight bytes of the input become the
    // five characters a?b?c.
    EXPECT_EQ(AccountHash::AsciiForm("añb€c"), "a?b?c") << "one ? per character, not per byte";
    // The bytes C3 A9 are one é, which becomes a single question mark before hashing. Different
    // texts can therefore share a hash, as these two do.
    EXPECT_EQ(AccountHash::MD5Hash("jos\xC3\xA9@x"), AccountHash::MD5Hash("jos?@x"));
}

// The member list is compared in iteration order and is not alphabetical, so both the body and the
// parsed object have to keep the order of insertion.
TEST_F(AccountCallsTest, CreationBodyFillsNamesAndHashesWithTheSalt) {
    auto body = engine::json::Parse(ApiManager::CreationBody("ann@example.test", "secret1", "", ""));
    ASSERT_TRUE(body);
    std::vector<std::string> members;
    for (auto it = body->begin(); it != body->end(); ++it) {
        members.push_back(it.key());
        EXPECT_TRUE(it->is_string()) << it.key();
    }
    EXPECT_EQ(members, (std::vector<std::string>{"email", "password", "first_name", "last_name", "token",
                                                 "agree", "language_tag", "country", "timezone", "verified",
                                                 "referer", "email_opt_in"}));
    // An empty first name is filled from the part of the address before the @, while an empty last
    // name stays empty.
    EXPECT_EQ((*body)["first_name"], "ann");
    EXPECT_EQ((*body)["last_name"], "");
    EXPECT_EQ((*body)["referer"], "https://web.example.test");
    // The hashed text is the address, the salt s4lt5 and the password joined without separators,
    // so changing their order changes the token.
    EXPECT_EQ((*body)["token"], AccountHash::MD5Hash("ann@example.tests4lt5secret1"));
    auto other = engine::json::Parse(ApiManager::CreationBody("ann@example.test", "secret2", "Ann", "Lee"));
    EXPECT_NE((*other)["token"], (*body)["token"]);
    EXPECT_EQ((*other)["first_name"], "Ann");
}

TEST_F(AccountCallsTest, ARefusedCreationGivesTheServiceKeysAndLogsNoPassword) {
    server.SetReply("/3.1/create.json", 400,
                    R"({"response":{"data":{"errors":[{"key":"users.email.not_available"}]}}})",
                    "application/json");
    // The capture has to exist before the call, or lines logged while the request is built would
    // escape the password check below.
    testing_support::LogCapture log;
    auto record = ApiManager::CreateEmailBasedAccount("ann@example.test", "pw-8812", "Ann", "Lee");
    ASSERT_TRUE(Await(record));
    EXPECT_FALSE(record->IsSuccess());
    EXPECT_EQ(record->GetErrorKeys(), std::vector<std::string>{"users.email.not_available"});
    // The URL is checked on the sending side, where the host with its users prefix is still
    // visible; the reply was registered by path alone.
    EXPECT_EQ(sent.at(0).url, "http://users.localhost:" + std::to_string(server.Port()) + "/3.1/create.json");
    EXPECT_FALSE(log.Contains("pw-8812"));
}

// The reply does carry a data object, yet the record reports success and exposes no data, so
// callers can rely on IsSuccess alone.
TEST_F(AccountCallsTest, PasswordResetSucceedsWithoutData) {
    server.SetReply("/3.1/forgot_password.json", 200, R"({"response":{"data":{"email":"a@b.c"}}})",
                    "application/json");
    auto record = ApiManager::ForgotPassword("a@b.c");
    ASSERT_TRUE(Await(record));
    EXPECT_TRUE(record->IsSuccess());
    EXPECT_FALSE(record->GetData().has_value());
    EXPECT_EQ(server.Requests().at(0).body, R"({"email":"a@b.c"})");
}

TEST_F(AccountCallsTest, DeletionSendsTheSaltedUserIdAndNeedsAnAccount) {
    // This runs before StartUp, so there is no account and the record comes back already complete,
    // without an Await.
    auto refused = ApiManager::DeleteAccount();
    EXPECT_TRUE(refused->IsComplete()) << "no account: nothing is sent";
    EXPECT_FALSE(refused->IsSuccess());
    StartUp();
    // The token update creates the account that the next line dereferences to set the user id.
    UserDataManager::Instance().OnProfileSecretUpdated({"a", 3600, "r", "bearer"});
    UserDataManager::Data()->account->userId = "u-42";
    server.SetReply("/3.1/delete.json", 200, "{}", "application/json");
    testing_support::LogCapture log;
    auto record = ApiManager::DeleteAccount();
    ASSERT_TRUE(Await(record));
    EXPECT_TRUE(record->IsSuccess());
    // Here the salt comes first: s4lt5 followed by u-42, unlike the creation token, where it sits
    // between address and password.
    EXPECT_EQ(server.Requests().at(0).body, "{\"token\":\"" + AccountHash::MD5Hash("s4lt5u-42") + "\"}");
    EXPECT_EQ(log.Count("<color=#2986cc>Account Delete Success</color>"), 1);
    EXPECT_TRUE(UserDataManager::HasAccount()) << "signing out is the caller's step";
}

TEST_F(AccountCallsTest, TheConfirmationTestAsksOnePage) {
    server.SetReply("/4.0/kids", 200, R"({"data":[],"next_page":true})", "application/json");
    auto record = ApiManager::IsAccountVerified();
    ASSERT_TRUE(Await(record));
    // The reply claims a next page, so a call that followed pages would send a second request; the
    // extra frames give it time to show up in the count.
    RunFrames(5);
    EXPECT_TRUE(record->IsSuccess());
    EXPECT_EQ(server.RequestCount(), 1u);
}

} // namespace

// The REST client against the fake app server's own model of accounts, tokens and kids (no
// canned replies): the fake must answer as the service does for the window tests to mean much.
#include "tests/accounts/ApiServerFixture.h"

using namespace marivel;

namespace {

// Every test starts with one account that owns three kids. Nobody is signed in yet, so a test that
// needs a token signs in first.
class FakeRestRoundTripTest : public testing_support::ApiServerFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because it installs the HTTP client and points the
        // environment at the fake server.
        ApiServerFixture::SetUp();
        rest.AddAccount("ann@example.test", "secret1");
        for (const char* name : {"Bea", "Cy", "Dot"}) {
            rest.AddKid("ann@example.test", {{"name", name}, {"avatar_id", 3}, {"color_id", 1}});
        }
    }
};

TEST_F(FakeRestRoundTripTest, ASignedInAccountReadsItsKidsOverPagesWithItsOwnToken) {
    // The sign-in has to finish before the list is asked for, since the kid requests carry the
    // token it brings.
    auto signIn = ApiManager::SignInWithEmailBasedAccount("ann@example.test", "secret1");
    ASSERT_TRUE(Await(signIn));
    ASSERT_TRUE(signIn->IsSuccess());
    auto kids = ApiManager::ListKids();
    ASSERT_TRUE(Await(kids));
    ASSERT_TRUE(kids->GetData());
    std::vector<std::string> names;
    for (const auto& kid : *kids->GetData()) {
        names.push_back(kid.name.value_or(""));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Bea", "Cy", "Dot"})) << "two pages of two";
    // Taken from the server's side of the account, so the check compares what the client sent with
    // what the server gave out.
    const std::string token = rest.Account("ann@example.test")->accessToken;
    int kidPages = 0;
    for (const auto& request : server.Requests()) {
        if (request.path == "/4.0/kids") {
            ++kidPages;
            EXPECT_EQ(testing_support::FakeRestServer::BearerOf(request), token);
        }
    }
    // Three kids at two to a page: Bea and Cy come first, then Dot, so two requests and no third
    // one for an empty page.
    EXPECT_EQ(kidPages, 2);
}

TEST_F(FakeRestRoundTripTest, RefusalsComeWithTheServiceKeys) {
    auto wrong = ApiManager::SignInWithEmailBasedAccount("ann@example.test", "secret2");
    ASSERT_TRUE(Await(wrong));
    EXPECT_FALSE(wrong->IsSuccess());
    // A refusal is still an answer from the service, so it must not look like a lost connection.
    EXPECT_FALSE(wrong->connectionError);

    auto taken = ApiManager::CreateEmailBasedAccount("ann@example.test", "secret9", "Ann", "Lee");
    ASSERT_TRUE(Await(taken));
    EXPECT_EQ(taken->GetErrorKeys(), std::vector<std::string>{"users.email.not_available"});

    // From here the fake refuses the creation with two keys at once, and the client has to report
    // both.
    rest.RefuseCreation({"users.email.invalid email address", "users.password.less_than_minimum_value_6"});
    auto refused = ApiManager::CreateEmailBasedAccount("cy@example.test", "pw", "Cy", "Lee");
    ASSERT_TRUE(Await(refused));
    EXPECT_EQ(refused->GetErrorKeys().size(), 2u);

    auto unknown = ApiManager::ForgotPassword("nobody@example.test");
    ASSERT_TRUE(Await(unknown));
    EXPECT_FALSE(unknown->IsSuccess());

    // Signing in works without a confirmed address; the account check afterwards is what fails.
    rest.AddAccount("new@example.test", "secret3", /*verified=*/false);
    auto signIn = ApiManager::SignInWithEmailBasedAccount("new@example.test", "secret3");
    ASSERT_TRUE(Await(signIn));
    auto verified = ApiManager::IsAccountVerified();
    ASSERT_TRUE(Await(verified));
    EXPECT_FALSE(verified->IsSuccess()) << "an unconfirmed account cannot list kids";
}

} // namespace

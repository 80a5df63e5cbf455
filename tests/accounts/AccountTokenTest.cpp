// The account's token lives in the credential store, never in the plain file or the log.
#include "accounts/api/ApiManager.h"
#include "accounts/store/StoreFile.h"
#include "tests/accounts/AccountsFixture.h"
#include "tests/support/LogCapture.h"

using namespace marivel;

namespace {

// Two recognisable token strings are pushed through start-up, saving and failure, and the tests
// then search files and log lines for them. The searches are for whole values, so a shortened
// token in a log would not be noticed.
class AccountToken : public testing_support::AccountsFixture {
protected:
    static constexpr const char* kAccess = "eyJ-secret-access-7781";
    static constexpr const char* kRefresh = "refresh-secret-9913";

    void ExpectNoSecretIn(const std::string& text, const std::string& where) {
        EXPECT_EQ(text.find(kAccess), std::string::npos) << where;
        EXPECT_EQ(text.find(kRefresh), std::string::npos) << where;
    }
    void ExpectNoSecretInLog(const testing_support::LogCapture& log) {
        // Goes through everything captured so far, so a test can call it again after a later step.
        for (const auto& line : log.Lines()) {
            ExpectNoSecretIn(line.text, "log line: " + line.text);
        }
    }
};

TEST_F(AccountToken, NewTokenGoesToTheCredentialStoreOnly) {
    testing_support::LogCapture log;
    StartUp();
    // Raising the event directly stands for a finished sign-in, so no server is needed; its
    // handler creates the account.
    ApiManager::EventTokenUpdated.Invoke({kAccess, 3600, kRefresh, "bearer"});
    ASSERT_TRUE(UserDataManager::HasAccount());
    EXPECT_TRUE(UserDataManager::Data()->account->validToken);
    EXPECT_TRUE(UserDataManager::IsEmailVerified());
    // Writes the account file now, so that the search below reads the current state.
    UserDataManager::Serialize();
    ExpectNoSecretIn(ReadDataFile("localAccountData.json"), "account file");
    auto stored = credentials->Get(StoreFile::TokenCredential);
    ASSERT_TRUE(stored);
    EXPECT_NE(stored->find(kAccess), std::string::npos);
    ExpectNoSecretInLog(log);

    // The next start reads the token back for the account and the REST client.
    UserDataManager::ResetForTests();
    // The manager was just reset, so the account's token can only come from what was stored.
    StartUp();
    ASSERT_TRUE(UserDataManager::Data()->account->token);
    EXPECT_EQ(UserDataManager::Data()->account->token->access_token, kAccess);
    ASSERT_TRUE(APIRequest::tokenResponse);
    EXPECT_EQ(APIRequest::tokenResponse->refresh_token, kRefresh);
    ExpectNoSecretInLog(log);
}

// Starts with a token inside the account file, as older files have it, and expects start-up to
// move it to the credential store and rewrite the file without it.
TEST_F(AccountToken, ATokenInAnOldAccountFileIsMovedOnce) {
    WriteDataFile("localAccountData.json",
                  std::string("{\"emailAddress\":\"a@b.c\",\"token\":{\"access_token\":\"") + kAccess +
                      "\",\"expires_in\":60,\"refresh_token\":\"" + kRefresh +
                      "\",\"token_type\":\"bearer\"}}");
    testing_support::LogCapture log;
    StartUp();
    ExpectNoSecretIn(ReadDataFile("localAccountData.json"), "rewritten account file");
    // The search text matches the ending of the keys token, access_token and refresh_token alike,
    // but not validToken, whose T is a capital.
    EXPECT_EQ(ReadDataFile("localAccountData.json").find("token\""), std::string::npos);
    EXPECT_EQ(UserDataManager::Data()->account->token->access_token, kAccess);
    EXPECT_EQ(APIRequest::tokenResponse->access_token, kAccess);
    EXPECT_TRUE(credentials->Get(StoreFile::TokenCredential).has_value());
    ExpectNoSecretInLog(log);
}

TEST_F(AccountToken, AStoreThatRefusesTheTokenLeavesTheOldFileAsItIs) {
    std::string old = std::string("{\"token\":{\"access_token\":\"") + kAccess + "\"}}";
    WriteDataFile("localAccountData.json", old);
    // Set before StartUp, because the move is attempted there.
    credentials->failWrites = true;
    StartUp();
    // The file must be identical to the one written: removing the token before the store has
    // accepted it would leave no copy for the next start.
    EXPECT_EQ(ReadDataFile("localAccountData.json"), old) << "the only copy of the token is not lost";
    EXPECT_EQ(UserDataManager::Data()->account->token->access_token, kAccess);
}

TEST_F(AccountToken, ACorruptAccountFileIsNotQuotedInTheLog) {
    // The access token is an array where a string is expected, so reading fails right at the
    // secret, where an error message would be most likely to quote it.
    WriteDataFile("localAccountData.json",
                  std::string("{\"token\":{\"access_token\":[\"") + kAccess + "\"]}}");
    testing_support::LogCapture log;
    StartUp();
    EXPECT_FALSE(UserDataManager::HasAccount());
    // The bad file is kept under another name and the device starts without an account.
    EXPECT_TRUE(DataFileExists("localAccountData.json.corrupt"));
    ExpectNoSecretInLog(log);
}

} // namespace

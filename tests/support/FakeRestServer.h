#pragma once

#include "tests/support/FakeHttpServer.h"

#include <chrono>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// The app server's REST protocol, played by one FakeHttpServer: the OAuth token endpoints, the
// "users" service (creation, password reset, deletion, user details) and the "mrv" service (kids
// and their progress lists, paged). It keeps accounts with passwords, a verified flag and their
// own tokens, so a sign-in by e-mail, a refresh and every bearer-token check behave like the
// real service. Both services share the one port; the app reaches them as "users.localhost" and
// "mrv.localhost" through the environment document this server writes.
//
//   FakeRestServer rest;
//   rest.AddAccount("ann@example.test", "secret1");
//   rest.AddKid("ann@example.test", R"({"name":"Bea","avatar_id":3,"color_id":1})"_json);
//   ... point the app at rest.EnvironmentDocument() ...
//   EXPECT_EQ(FakeRestServer::BearerOf(rest.Http().Requests().back()), "access-1");
//
// Exact paths set on Http() (SetReply, SetHandler) still answer before the model, so a test can
// replace one endpoint; faults (SetFault) answer before the model for a path prefix.
class FakeRestServer {
public:
    using Json = nlohmann::json;

    // What a faulty endpoint does instead of its normal answer.
    enum class Fault {
        None,
        Status400, // {"error":"e"} with that status
        Status401,
        Status404,
        Status429,
        Status500,
        Status503,
        Slow,     // answers 200 after about two seconds (or when the server stops)
        Huge,     // a 1 MiB body of "x"
        Redirect, // 307 to the fault's target
        Drop,     // starts the reply, then closes the connection
    };

    // A write of the kid service that the model carried out, with the account whose token it
    // came under.
    struct Write {
        std::string email;
        std::string method;
        std::string path;
        std::string body;
    };

    struct UserAccount {
        std::string email;
        std::string password;
        std::string firstName;
        std::string lastName;
        std::string userId;
        bool verified = true;
        std::string accessToken;  // the last token handed out, "" before a sign-in
        std::string refreshToken; // likewise
        std::vector<Json> kids;   // each with "id", "name", "avatar_id", "color_id"
        // Progress lists per kid id and list name ("stories", "questions", "challenges",
        // "achievements", "collectible-set").
        std::map<int, std::map<std::string, std::vector<Json>>> progress;
    };

    FakeRestServer();
    FakeRestServer(const FakeRestServer&) = delete;
    FakeRestServer& operator=(const FakeRestServer&) = delete;

    FakeHttpServer& Http() { return http_; }
    int Port() const { return http_.Port(); }

    // The API configuration (one environment) pointing at this server, with this e-mail token
    // URL template; the default template carries the client id and user name in its query.
    std::string ApiConfigJson(const std::string& clientSecret,
                              const std::optional<std::string>& authUrl = {}) const;
    // The environment holder document, with staging and production both pointing here.
    std::string EnvironmentDocument(const std::string& clientSecret,
                                    const std::optional<std::string>& authUrl = {}) const;

    // Adds an account (replaces one with the same address).
    void AddAccount(const std::string& email, const std::string& password, bool verified = true,
                    const std::string& firstName = "Ann", const std::string& lastName = "Lee");
    void SetVerified(const std::string& email, bool verified);
    // New accounts made through the creation call start with this verified flag (true).
    void SetNewAccountsVerified(bool verified);
    // A Facebook or Apple token ("facebook" / "apple") that signs in as this account.
    void LinkPlatformToken(const std::string& platform, const std::string& token, const std::string& email);
    // Adds a kid to the account; the server gives it the next id when it has none. Returns the id.
    int AddKid(const std::string& email, Json kid);
    void AddProgress(const std::string& email, int kidId, const std::string& list, Json item);
    // Items per page of every list (2 unless set).
    void SetPageSize(int size);
    // The next creation calls are refused with these error keys (empty: accepted again).
    void RefuseCreation(std::vector<std::string> keys);
    // Every request whose path starts with the prefix gets the fault (Fault::None clears it).
    void SetFault(const std::string& pathPrefix, Fault fault, const std::string& redirectTarget = "");
    // Every request whose path starts with the prefix waits this long before its normal answer
    // (zero clears it).
    void SetDelay(const std::string& pathPrefix, std::chrono::milliseconds delay);
    // The lifetime of the access tokens handed out from now on, in seconds (3600 unless set).
    void SetTokenLifetime(int seconds);
    // While set, refresh replies leave out "refresh_token" and the account keeps its old one.
    void SetRefreshWithoutRefreshToken(bool without);

    std::optional<UserAccount> Account(const std::string& email) const;
    std::vector<Json> Kids(const std::string& email) const;
    // Every account's address, sorted.
    std::vector<std::string> Emails() const;

    // The address of the account a token was ever handed to, "" for a token never handed out.
    std::string EmailOfToken(const std::string& token) const;
    // The kid service's writes carried out, oldest first.
    std::vector<Write> Writes() const;
    // The writes that came under the account's tokens, as "POST /4.0/kids/11/stories/s1".
    std::vector<std::string> WritesOf(const std::string& email) const;
    // The kid service's requests refused for their token (401) or for a kid that is not the
    // bearer's (404), as "401 POST /4.0/kids/11/stories/s1".
    std::vector<std::string> Refusals() const;

    // The bearer token a request carried, "" without one.
    static std::string BearerOf(const RecordedRequest& request);

private:
    struct FaultRule {
        Fault fault = Fault::None;
        std::string target;
    };
    void Serve(const httplib::Request& request, httplib::Response& response);
    bool ServeFault(const httplib::Request& request, httplib::Response& response);
    void Token(const httplib::Request& request, httplib::Response& response);
    void Refresh(const httplib::Request& request, httplib::Response& response);
    void Users(const httplib::Request& request, httplib::Response& response, UserAccount* account);
    void Kids(const httplib::Request& request, httplib::Response& response, UserAccount& account);
    void IssueToken(UserAccount& account, httplib::Response& response, bool newRefreshToken = true);
    void Delay(const std::string& path);
    UserAccount* ByToken(const httplib::Request& request);
    UserAccount* ByEmail(const std::string& email);

    FakeHttpServer http_;
    mutable std::mutex mutex_;
    std::map<std::string, UserAccount> accounts_;       // by e-mail address
    std::map<std::string, std::string> platformTokens_; // "facebook:token" -> e-mail
    std::vector<std::string> refusal_;
    std::map<std::string, FaultRule> faults_;
    std::map<std::string, std::chrono::milliseconds> delays_;
    std::map<std::string, std::string> tokenOwners_; // every access token handed out -> e-mail
    std::vector<Write> writes_;
    std::vector<std::string> refusals_;
    int tokenLifetime_ = 3600;
    bool refreshWithoutRefreshToken_ = false;
    bool newAccountsVerified_ = true;
    int pageSize_ = 2;
    int nextKidId_ = 100;
    int nextToken_ = 1;
    int nextUser_ = 1;
};

} // namespace testing_support

/*
 * Plays an app's REST backend from in-memory accounts, so tests can sign in, create users and edit
 * kids over real HTTP. Requests enter through the fallback set in the constructor and reach Serve,
 * which tries a configured fault, then a delay, then routes by path to the token, refresh, user or
 * kid handler. Tests arrange state through the setters and read copies back through the getters,
 * while handlers change the same maps. One non-recursive mutex guards that state: Token and
 * Refresh take it themselves, whereas Users, the private Kids, IssueToken, ByEmail and ByToken
 * expect the caller to hold it already.
 */
#include "tests/support/FakeRestServer.h"

#include <algorithm>
#include <set>

namespace testing_support {

namespace {

using Json = FakeRestServer::Json;

void Reply(httplib::Response& response, int status, const Json& body) {
    response.status = status;
    response.set_content(body.dump(), "application/json");
}

// The 3.1 endpoints wrap their content in "response"/"data".
Json Wrapped(Json data) {
    return Json{{"response", Json{{"data", std::move(data)}}}};
}

// Two keys "a" and "b" become {"response":{"data":{"errors":[{"key":"a"},{"key":"b"}]}}}. An empty
// list still yields an "errors" array, because the value starts as an array and not as null.
Json ErrorList(const std::vector<std::string>& keys) {
    Json errors = Json::array();
    for (const auto& key : keys) {
        errors.push_back(Json{{"key", key}});
    }
    return Wrapped(Json{{"errors", errors}});
}

// The false argument turns off parse exceptions, so an empty or malformed body comes back as a
// discarded value and is replaced by {}. Handlers then see missing members rather than an
// exception.
Json ParseBody(const std::string& body) {
    Json parsed = Json::parse(body, nullptr, false);
    return parsed.is_discarded() ? Json::object() : parsed;
}

// A missing member, a member of another type and a body that is not an object all give "", since
// find returns end() on non-objects. Callers therefore cannot tell an absent field from an empty
// one.
std::string Text(const Json& object, const char* member) {
    auto it = object.find(member);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Starts at 1 to skip the leading slash: "/4.0/kids/11" gives "4.0", "kids", "11". The <= in the
// loop makes a trailing slash produce one last empty part, so "/4.0/kids/" has three parts, not
// two.
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 1;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// The whole text has to be a number: for "12x" stoi stops after 2 of 3 characters, so the result
// is -1. Empty, non-numeric and overflowing text makes stoi throw and ends as -1 too.
int Number(const std::string& text) {
    try {
        std::size_t used = 0;
        int value = std::stoi(text, &used);
        return used == text.size() ? value : -1;
    } catch (...) {
        return -1;
    }
}

} // namespace

FakeRestServer::FakeRestServer() {
    // A fallback leaves exact paths registered on the HTTP server in front of this model. The
    // handler captures this, so the object has to stay where it was built.
    http_.SetFallback(
        [this](const httplib::Request& request, httplib::Response& response) { Serve(request, response); });
}

// The leading dot in BaseUrl leaves room for a service name in front, as in "users.localhost". The
// braces in the default AuthUrl stay in the text as placeholders; routing here compares the path
// alone, so whatever fills the query does not affect which handler answers.
std::string FakeRestServer::ApiConfigJson(const std::string& clientSecret,
                                          const std::optional<std::string>& authUrl) const {
    Json config = {
        {"Scheme", "http://"},
        {"BaseUrl", ".localhost:" + std::to_string(Port())},
        {"AuthUrl", authUrl.value_or(http_.Url("/oauth/token?client={0}&user={2}"))},
        {"FacebookAuthUrl", http_.Url("/oauth/facebook")},
        {"AppleAuthUrl", http_.Url("/oauth/apple")},
        {"RefreshTokenUrl", http_.Url("/oauth/refresh")},
        {"clientId", "marivel-test"},
        {"accountSalt", "s4lt5"},
        {"Referer", "https://web.example.test"},
        {"clientSecret", clientSecret},
    };
    return config.dump();
}

std::string FakeRestServer::EnvironmentDocument(const std::string& clientSecret,
                                                const std::optional<std::string>& authUrl) const {
    const std::string config = ApiConfigJson(clientSecret, authUrl);
    // The config is already serialized JSON, so it is pasted in as an object and must not be
    // quoted or escaped again.
    return "{\"environmentType\":0,\"stagingConfig\":" + config + ",\"productionConfig\":" + config + "}";
}

// Replacing an account starts it afresh: no kids, no progress, a new user id and empty tokens, so
// bearer tokens issued to the old one stop being accepted.
void FakeRestServer::AddAccount(const std::string& email, const std::string& password, bool verified,
                                const std::string& firstName, const std::string& lastName) {
    std::lock_guard lock(mutex_);
    UserAccount account;
    account.email = email;
    account.password = password;
    account.firstName = firstName;
    account.lastName = lastName;
    account.verified = verified;
    account.userId = "user-" + std::to_string(nextUser_++);
    accounts_[email] = std::move(account);
}

void FakeRestServer::SetVerified(const std::string& email, bool verified) {
    std::lock_guard lock(mutex_);
    // An unknown address is ignored without any sign to the test.
    if (auto* account = ByEmail(email)) {
        account->verified = verified;
    }
}

void FakeRestServer::SetNewAccountsVerified(bool verified) {
    std::lock_guard lock(mutex_);
    newAccountsVerified_ = verified;
}

void FakeRestServer::LinkPlatformToken(const std::string& platform, const std::string& token,
                                       const std::string& email) {
    std::lock_guard lock(mutex_);
    // The address is looked up at sign-in, not here, so a token may be linked before its account
    // is added. Until that account exists the sign-in is refused.
    platformTokens_[platform + ":" + token] = email;
}

int FakeRestServer::AddKid(const std::string& email, Json kid) {
    std::lock_guard lock(mutex_);
    auto* account = ByEmail(email);
    if (!account) {
        return -1;
    }
    // An integer id supplied by the test is kept and leaves nextKidId_ untouched; a missing or
    // non-integer one is replaced from the counter, which starts at 100.
    if (!kid.contains("id") || !kid["id"].is_number_integer()) {
        kid["id"] = nextKidId_++;
    }
    int id = kid["id"].get<int>();
    account->kids.push_back(std::move(kid));
    return id;
}

void FakeRestServer::AddProgress(const std::string& email, int kidId, const std::string& list, Json item) {
    std::lock_guard lock(mutex_);
    if (auto* account = ByEmail(email)) {
        // The nested operator[] calls create the kid's entry and the list on first use. Neither
        // the kid id nor the list name is checked against what the account holds.
        account->progress[kidId][list].push_back(std::move(item));
    }
}

void FakeRestServer::SetPageSize(int size) {
    std::lock_guard lock(mutex_);
    // At least one item per page, because a page size of zero would leave paging stuck at the
    // first item.
    pageSize_ = std::max(1, size);
}

void FakeRestServer::RefuseCreation(std::vector<std::string> keys) {
    std::lock_guard lock(mutex_);
    // The refusal stays in force for each later creation call until an empty list replaces it.
    refusal_ = std::move(keys);
}

void FakeRestServer::SetFault(const std::string& pathPrefix, Fault fault, const std::string& redirectTarget) {
    std::lock_guard lock(mutex_);
    if (fault == Fault::None) {
        // Erases the rule stored under exactly this prefix. Clearing "/4.0/kids" leaves a rule for
        // "/4.0" in force, and that one still covers the kid paths.
        faults_.erase(pathPrefix);
    } else {
        faults_[pathPrefix] = FaultRule{fault, redirectTarget};
    }
}

void FakeRestServer::SetDelay(const std::string& pathPrefix, std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    if (delay.count() <= 0) {
        delays_.erase(pathPrefix);
    } else {
        delays_[pathPrefix] = delay;
    }
}

void FakeRestServer::SetTokenLifetime(int seconds) {
    std::lock_guard lock(mutex_);
    // The value is just reported as "expires_in" at the next issue. The model never expires a
    // token by time; a token stops working when a newer one replaces it or its account goes.
    tokenLifetime_ = seconds;
}

void FakeRestServer::SetRefreshWithoutRefreshToken(bool without) {
    std::lock_guard lock(mutex_);
    refreshWithoutRefreshToken_ = without;
}

// Superseded tokens and those of deleted accounts are still found here, because tokenOwners_ is
// never pruned. ByToken, by contrast, accepts an account's latest token alone.
std::string FakeRestServer::EmailOfToken(const std::string& token) const {
    std::lock_guard lock(mutex_);
    auto it = tokenOwners_.find(token);
    return it == tokenOwners_.end() ? std::string() : it->second;
}

std::vector<FakeRestServer::Write> FakeRestServer::Writes() const {
    std::lock_guard lock(mutex_);
    return writes_;
}

std::vector<std::string> FakeRestServer::WritesOf(const std::string& email) const {
    std::vector<std::string> out;
    // Works on the copy from Writes(), which takes the lock itself. Locking here as well would
    // lock the same std::mutex twice on one thread.
    for (const Write& write : Writes()) {
        if (write.email == email) {
            out.push_back(write.method + " " + write.path);
        }
    }
    return out;
}

std::vector<std::string> FakeRestServer::Refusals() const {
    std::lock_guard lock(mutex_);
    return refusals_;
}

// Returns a snapshot: later requests do not change it, and editing it does not change the server.
std::optional<FakeRestServer::UserAccount> FakeRestServer::Account(const std::string& email) const {
    std::lock_guard lock(mutex_);
    auto it = accounts_.find(email);
    if (it == accounts_.end()) {
        return std::nullopt;
    }
    return it->second;
}

// Locks through Account, so it must not be called with mutex_ held. An unknown address gives an
// empty list, the same as an account without kids.
std::vector<Json> FakeRestServer::Kids(const std::string& email) const {
    auto account = Account(email);
    return account ? account->kids : std::vector<Json>{};
}

std::vector<std::string> FakeRestServer::Emails() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> emails;
    for (const auto& [email, account] : accounts_) {
        emails.push_back(email);
    }
    return emails;
}

std::string FakeRestServer::BearerOf(const RecordedRequest& request) {
    auto value = request.headers.Get("Authorization");
    const std::string prefix = "Bearer ";
    // rfind with position 0 tests for a prefix without searching further. The scheme is matched
    // case-sensitively.
    if (!value || value->rfind(prefix, 0) != 0) {
        return "";
    }
    return value->substr(prefix.size());
}

// The pointer leads into accounts_, so the caller must hold mutex_ for as long as it uses it.
// Adding other accounts does not move map entries, but erasing this one ends the pointer's life.
FakeRestServer::UserAccount* FakeRestServer::ByEmail(const std::string& email) {
    auto it = accounts_.find(email);
    return it == accounts_.end() ? nullptr : &it->second;
}

FakeRestServer::UserAccount* FakeRestServer::ByToken(const httplib::Request& request) {
    const std::string header = request.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    // A bare "Bearer " has to be rejected here: accounts that never signed in have an empty
    // accessToken, and an empty token would match the first of them.
    if (header.rfind(prefix, 0) != 0 || header.size() == prefix.size()) {
        return nullptr;
    }
    const std::string token = header.substr(prefix.size());
    for (auto& [email, account] : accounts_) {
        if (account.accessToken == token) {
            return &account;
        }
    }
    return nullptr;
}

// Returns true when the fault has produced the response, false when normal handling should go on.
bool FakeRestServer::ServeFault(const httplib::Request& request, httplib::Response& response) {
    FaultRule rule;
    {
        std::lock_guard lock(mutex_);
        // Matching prefixes of one path sort from short to long in the map, and the last match
        // wins, so the longest prefix decides. With rules for "/4.0" and "/4.0/kids", a request
        // for "/4.0/kids/11" gets the second. The rule is copied so the lock is free before a slow
        // fault sleeps.
        for (const auto& [prefix, candidate] : faults_) {
            if (request.path.rfind(prefix, 0) == 0) {
                rule = candidate;
            }
        }
    }
    const Json error = {{"error", "e"}};
    switch (rule.fault) {
    case Fault::None:
        return false;
    case Fault::Status400:
        Reply(response, 400, error);
        return true;
    case Fault::Status401:
        Reply(response, 401, error);
        return true;
    case Fault::Status404:
        Reply(response, 404, error);
        return true;
    case Fault::Status429:
        Reply(response, 429, error);
        return true;
    case Fault::Status500:
        Reply(response, 500, error);
        return true;
    case Fault::Status503:
        Reply(response, 503, Json{{"error", "maintenance"}});
        return true;
    case Fault::Slow:
        // Twenty naps of 100 ms make two seconds. The loop ends early once SleepUnlessStopped
        // returns false, so a stopping server is not held up.
        for (int i = 0; i < 20 && http_.SleepUnlessStopped(std::chrono::milliseconds(100)); ++i) {
        }
        response.status = 200;
        return true;
    case Fault::Huge:
        response.status = 200;
        response.set_content(std::string(1 << 20, 'x'), "text/plain");
        return true;
    case Fault::Redirect:
        // Status 307 tells the client to repeat the request with the same method and body at the
        // target.
        response.status = 307;
        response.set_header("Location", rule.target);
        return true;
    case Fault::Drop:
        // The chunked provider gives up before its first chunk: the connection closes mid-reply.
        response.status = 200;
        response.set_chunked_content_provider("application/json",
                                              [](std::size_t, httplib::DataSink&) { return false; });
        return true;
    }
    return false;
}

// Picks the longest matching prefix in the same way as ServeFault, and sleeps after the lock is
// released so other requests and test calls can proceed meanwhile.
void FakeRestServer::Delay(const std::string& path) {
    std::chrono::milliseconds delay{0};
    {
        std::lock_guard lock(mutex_);
        for (const auto& [prefix, candidate] : delays_) {
            if (path.rfind(prefix, 0) == 0) {
                delay = candidate;
            }
        }
    }
    if (delay.count() > 0) {
        http_.SleepUnlessStopped(delay);
    }
}

void FakeRestServer::Serve(const httplib::Request& request, httplib::Response& response) {
    // Faults come first, so a faulted path gets neither its configured delay nor any change to the
    // model.
    if (ServeFault(request, response)) {
        return;
    }
    Delay(request.path);
    const std::string& path = request.path;
    // The token endpoints are dispatched before the lock below because Token and Refresh lock
    // mutex_ themselves.
    if (path == "/oauth/token" || path == "/oauth/facebook" || path == "/oauth/apple") {
        Token(request, response);
        return;
    }
    if (path == "/oauth/refresh") {
        Refresh(request, response);
        return;
    }
    // Held to the end of the request, so the account pointer stays valid and a write and its log
    // entry appear together to a reading test.
    std::lock_guard lock(mutex_);
    // May be null. Users accepts that for calls that need no sign-in, while the kid branch answers
    // 401.
    UserAccount* account = ByToken(request);
    if (path.rfind("/3.1/", 0) == 0 || path == "/4.0/me") {
        Users(request, response, account);
        return;
    }
    if (path.rfind("/4.0/kids", 0) == 0) {
        if (!account) {
            Reply(response, 401, Json{{"error", "invalid_token"}});
        } else if (!account->verified) {
            // An unverified account can sign in and read its user details, but is stopped here.
            // This 403 is recorded neither as a refusal nor as a write.
            Reply(response, 403, Json{{"error", "account_not_confirmed"}});
        } else {
            Kids(request, response, *account);
        }
        // Judged by the status the handler set, so a 404 for an unknown list is recorded as well
        // as one for an unknown kid.
        if (response.status == 401 || response.status == 404) {
            refusals_.push_back(std::to_string(response.status) + " " + request.method + " " + path);
        } else if (account && request.method != "GET" && response.status < 300) {
            writes_.push_back({account->email, request.method, path, request.body});
        }
        return;
    }
    Reply(response, 404, Json{{"error", "not_found"}});
}

void FakeRestServer::IssueToken(UserAccount& account, httplib::Response& response, bool newRefreshToken) {
    // One number serves both tokens, giving "access-3" with "refresh-3". It advances even when the
    // refresh token is kept, so a later pair can be "access-4" with "refresh-3".
    const int n = nextToken_++;
    account.accessToken = "access-" + std::to_string(n);
    // Overwriting accessToken invalidates the previous one for ByToken, while this map remembers
    // both.
    tokenOwners_[account.accessToken] = account.email;
    Json reply = {{"access_token", account.accessToken},
                  {"expires_in", tokenLifetime_},
                  {"token_type", "bearer"},
                  {"scope", "all"}};
    if (newRefreshToken) {
        account.refreshToken = "refresh-" + std::to_string(n);
        reply["refresh_token"] = account.refreshToken;
    }
    Reply(response, 200, reply);
}

void FakeRestServer::Token(const httplib::Request& request, httplib::Response& response) {
    const Json body = ParseBody(request.body);
    std::lock_guard lock(mutex_);
    UserAccount* account = nullptr;
    if (request.path == "/oauth/token") {
        account = ByEmail(Text(body, "username"));
        // A wrong password is treated like an unknown user, so both get the same invalid_grant
        // reply.
        if (account && account->password != Text(body, "password")) {
            account = nullptr;
        }
    } else {
        const std::string platform = request.path == "/oauth/facebook" ? "facebook" : "apple";
        // The platform name is both the body member that carries the token and the prefix of the
        // lookup key: {"facebook":"t1"} looks up "facebook:t1".
        auto it = platformTokens_.find(platform + ":" + Text(body, platform.c_str()));
        if (it != platformTokens_.end()) {
            account = ByEmail(it->second);
        }
    }
    if (!account) {
        Reply(response, 400, Json{{"error", "invalid_grant"}});
        return;
    }
    IssueToken(*account, response);
}

void FakeRestServer::Refresh(const httplib::Request& request, httplib::Response& response) {
    std::lock_guard lock(mutex_);
    const std::string token = request.get_param_value("refresh_token");
    for (auto& [email, account] : accounts_) {
        // The empty check matters because accounts that never signed in hold an empty refresh
        // token and would otherwise match a request without one.
        if (!token.empty() && account.refreshToken == token) {
            IssueToken(account, response, !refreshWithoutRefreshToken_);
            return;
        }
    }
    Reply(response, 400, Json{{"error", "invalid_grant"}});
}

// Creation and password reset are answered before the account check, since their callers have no
// token yet. Paths below that check need a valid bearer token.
void FakeRestServer::Users(const httplib::Request& request, httplib::Response& response,
                           UserAccount* account) {
    const std::string& path = request.path;
    const Json body = ParseBody(request.body);
    if (path == "/3.1/create.json") {
        const std::string email = Text(body, "email");
        const std::string password = Text(body, "password");
        // Keys set by the test take precedence; the model's own checks run only while the list is
        // empty, so they report one reason at a time. A taken address with a 5-character password
        // yields the address key alone.
        std::vector<std::string> keys = refusal_;
        if (keys.empty() && ByEmail(email)) {
            keys.push_back("users.email.not_available");
        }
        if (keys.empty() && password.size() < 6) {
            keys.push_back("users.password.less_than_minimum_value_6");
        }
        if (!keys.empty()) {
            Reply(response, 400, ErrorList(keys));
            return;
        }
        UserAccount created;
        created.email = email;
        created.password = password;
        created.firstName = Text(body, "first_name");
        created.lastName = Text(body, "last_name");
        // Creation hands out no token, so the client still has to sign in afterwards.
        created.verified = newAccountsVerified_;
        created.userId = "user-" + std::to_string(nextUser_++);
        accounts_[email] = created;
        Reply(response, 200, Wrapped(Json{{"email", email}, {"id", created.userId}}));
        return;
    }
    if (path == "/3.1/forgot_password.json") {
        const std::string email = Text(body, "email");
        if (!ByEmail(email)) {
            Reply(response, 404, ErrorList({"users.email.not_found"}));
            return;
        }
        Reply(response, 200, Wrapped(Json{{"email", email}}));
        return;
    }
    if (!account) {
        Reply(response, 401, Json{{"error", "invalid_token"}});
        return;
    }
    if (path == "/3.1/delete.json") {
        // This destroys the object account points to, so it must not be used past this line. Kids
        // and progress go with it.
        accounts_.erase(account->email);
        Reply(response, 200, Json::object());
        return;
    }
    if (path == "/4.0/me") {
        Reply(response, 200,
              Json{{"id", account->userId},
                   {"username", account->email},
                   {"first_name", account->firstName},
                   {"last_name", account->lastName},
                   {"email", account->email},
                   {"verified", account->verified},
                   {"display_name", account->firstName + " " + account->lastName}});
        return;
    }
    Reply(response, 404, Json{{"error", "not_found"}});
}

void FakeRestServer::Kids(const httplib::Request& request, httplib::Response& response,
                          UserAccount& account) {
    const auto parts = Split(request.path); // "4.0", "kids", id, list, item, ...
    const std::string& method = request.method;
    auto page = [&](const std::vector<Json>& items) {
        // A missing, malformed, zero or negative page number is read as page 1. With 5 items and a
        // page size of 2, page 3 starts at index 4, returns one item and reports next_page false
        // because 4 + 2 is not below 5. A page past the end is empty, not an error.
        int number = std::max(1, Number(request.has_param("page") ? request.get_param_value("page") : "1"));
        const std::size_t first = static_cast<std::size_t>(number - 1) * pageSize_;
        Json data = Json::array();
        for (std::size_t i = first; i < items.size() && i < first + pageSize_; ++i) {
            data.push_back(items[i]);
        }
        Reply(
            response, 200,
            Json{{"data", data}, {"next_page", first + pageSize_ < items.size()}, {"page_size", pageSize_}});
    };
    // Searches the bearer's own kids, so another account's kid looks the same as one that does not
    // exist.
    auto kid = [&](int id) -> Json* {
        for (auto& candidate : account.kids) {
            if (candidate.value("id", -1) == id) {
                return &candidate;
            }
        }
        return nullptr;
    };

    if (parts.size() == 2) {
        if (method == "GET") {
            page(account.kids);
            return;
        }
        if (method == "POST") {
            Json created = ParseBody(request.body);
            // The server's id overrides any id the client sent.
            created["id"] = nextKidId_++;
            account.kids.push_back(created);
            Reply(response, 201, created);
            return;
        }
    }
    // Other methods on the bare collection arrive here with id -1 and normally end in the 404
    // below, as does an id that is not a number.
    const int id = parts.size() >= 3 ? Number(parts[2]) : -1;
    Json* target = kid(id);
    if (!target) {
        Reply(response, 404, Json{{"error", "kid_not_found"}});
        return;
    }
    if (parts.size() == 3) {
        if (method == "PUT") {
            const Json changes = ParseBody(request.body);
            // Other members in the body are ignored, and absent ones keep their value. The
            // contains check is required because operator[] on a const object must not be given a
            // missing key.
            for (const char* member : {"name", "avatar_id", "color_id"}) {
                if (changes.contains(member)) {
                    (*target)[member] = changes[member];
                }
            }
            Reply(response, 200, *target);
            return;
        }
        if (method == "DELETE") {
            // Erasing shifts the vector, so target no longer refers to this kid afterwards.
            // Progress is stored apart from the kid and needs its own erase.
            account.kids.erase(std::remove_if(account.kids.begin(), account.kids.end(),
                                              [&](const Json& k) { return k.value("id", -1) == id; }),
                               account.kids.end());
            account.progress.erase(id);
            Reply(response, 200, Json::object());
            return;
        }
    }
    static const std::set<std::string> lists = {"stories", "questions", "challenges", "achievements",
                                                "collectible-set"};
    if (parts.size() >= 4 && lists.count(parts[3])) {
        // operator[] creates a missing list, so reading one that has had no posts gives an empty
        // page instead of a 404.
        auto& items = account.progress[id][parts[3]];
        if (parts.size() == 4 && method == "GET") {
            page(items);
            return;
        }
        if (parts.size() >= 5 && method == "POST") {
            Json item = ParseBody(request.body);
            // The id comes from the path as a string and replaces any id in the body. Posting the
            // same item twice stores two entries.
            item["id"] = parts[4];
            items.push_back(item);
            Reply(response, 200, Json::object());
            return;
        }
    }
    Reply(response, 404, Json{{"error", "not_found"}});
}

} // namespace testing_support

#pragma once

#include "tests/support/FakeHttpServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace testing_support {

// The app server's accounts over a FakeHttpServer, for tests where several parents sign in on
// one device: the token endpoints sign in by e-mail ("ann@..." is the account "ann"), Facebook or
// Apple token ("fb-ann", "apple-ann"), and refresh; "/4.0/me" names the bearer's account; each
// account has its own kids. Every request must carry a bearer token the server gave out, and a
// kid's routes only answer the kid's own account: anything else is refused (401 or 403) and noted
// as a violation. Every write is recorded with the account whose token it came under.
class FakeAccountServer {
public:
    struct Write {
        std::string account;
        std::string method;
        std::string path;
        std::string body;
    };

    explicit FakeAccountServer(FakeHttpServer& http) : http_(http) {
        for (const char* path : {"/oauth/token", "/oauth/facebook", "/oauth/apple"}) {
            http_.SetHandler(path, [this](const httplib::Request& request, httplib::Response& response) {
                SignIn(request, response);
            });
        }
        http_.SetHandler("/oauth/refresh",
                         [this](const httplib::Request& request, httplib::Response& response) {
                             Refresh(request, response);
                         });
        http_.SetFallback([this](const httplib::Request& request, httplib::Response& response) {
            Serve(request, response);
        });
    }

    // A server kid of the account.
    void AddKid(const std::string& account, int id, const std::string& name) {
        std::lock_guard lock(mutex_);
        kids_[id] = {account, name};
    }
    // While set, every kid route answers 503 (the server is down behind a working network).
    std::atomic<bool> down{false};
    // Refresh replies leave out "refresh_token" while set.
    std::atomic<bool> refreshWithoutRefreshToken{false};
    // Each refresh reply waits this long (a slow start-up refresh).
    std::atomic<int> refreshDelayMs{0};
    // Each write waits this long before its reply.
    std::atomic<int> writeDelayMs{0};
    // Lifetime of the access tokens given out, in seconds.
    std::atomic<int> expiresIn{3600};

    std::vector<Write> Writes() const {
        std::lock_guard lock(mutex_);
        return writes_;
    }
    std::vector<std::string> Violations() const {
        std::lock_guard lock(mutex_);
        return violations_;
    }
    // The writes that came under the account, as "POST /4.0/kids/11/stories/s1".
    std::vector<std::string> WritesOf(const std::string& account) const {
        std::vector<std::string> out;
        for (const Write& write : Writes()) {
            if (write.account == account) {
                out.push_back(write.method + " " + write.path);
            }
        }
        return out;
    }

private:
    struct ServerKid {
        std::string account;
        std::string name;
    };

    // The account that the request's bearer token belongs to, or "" (noted as a violation).
    std::string Bearer(const httplib::Request& request) {
        const std::string header = request.get_header_value("Authorization");
        const std::string prefix = "Bearer ";
        std::lock_guard lock(mutex_);
        if (header.rfind(prefix, 0) == 0) {
            if (auto it = tokens_.find(header.substr(prefix.size())); it != tokens_.end()) {
                return it->second;
            }
        }
        violations_.push_back("unknown token for " + request.method + " " + request.path);
        return {};
    }

    void GiveToken(const std::string& account, httplib::Response& response, bool withRefreshToken) {
        std::lock_guard lock(mutex_);
        const std::string n = std::to_string(++issued_);
        const std::string access = "access-" + account + "-" + n;
        const std::string refresh = "refresh-" + account + "-" + n;
        tokens_[access] = account;
        refreshTokens_[refresh] = account;
        nlohmann::json reply = {{"access_token", access}, {"expires_in", expiresIn.load()}};
        if (withRefreshToken) {
            reply["refresh_token"] = refresh;
        }
        response.set_content(reply.dump(), "application/json");
    }

    void SignIn(const httplib::Request& request, httplib::Response& response) {
        auto body = nlohmann::json::parse(request.body, nullptr, false);
        std::string account;
        if (body.is_object()) {
            if (body.contains("username")) {
                const std::string email = body["username"].get<std::string>();
                account = email.substr(0, email.find('@'));
            } else if (body.contains("facebook")) {
                account = Strip(body["facebook"].get<std::string>(), "fb-");
            } else if (body.contains("apple")) {
                account = Strip(body["apple"].get<std::string>(), "apple-");
            }
        }
        if (account.empty()) {
            response.status = 400;
            response.set_content(R"({"error":"invalid_grant"})", "application/json");
            return;
        }
        GiveToken(account, response, true);
    }

    void Refresh(const httplib::Request& request, httplib::Response& response) {
        if (int delay = refreshDelayMs; delay > 0) {
            http_.SleepUnlessStopped(std::chrono::milliseconds(delay));
        }
        std::string account;
        {
            std::lock_guard lock(mutex_);
            if (auto it = refreshTokens_.find(request.get_param_value("refresh_token"));
                it != refreshTokens_.end()) {
                account = it->second;
            }
        }
        if (account.empty()) {
            response.status = 400;
            response.set_content(R"({"error":"invalid_grant"})", "application/json");
            return;
        }
        GiveToken(account, response, !refreshWithoutRefreshToken);
    }

    void Serve(const httplib::Request& request, httplib::Response& response) {
        const std::string account = Bearer(request);
        if (account.empty()) {
            response.status = 401;
            response.set_content(R"({"error":"unauthorized"})", "application/json");
            return;
        }
        if (request.path == "/4.0/me") {
            response.set_content(nlohmann::json{{"id", account}, {"username", account}}.dump(),
                                 "application/json");
            return;
        }
        if (request.path.rfind("/4.0/kids", 0) != 0) {
            response.status = 404;
            return;
        }
        if (down) {
            response.status = 503;
            response.set_content(R"({"error":"down"})", "application/json");
            return;
        }
        if (int delay = writeDelayMs; delay > 0 && request.method != "GET") {
            http_.SleepUnlessStopped(std::chrono::milliseconds(delay));
        }
        std::lock_guard lock(mutex_);
        if (request.path == "/4.0/kids") {
            if (request.method == "GET") {
                nlohmann::json data = nlohmann::json::array();
                for (const auto& [id, kid] : kids_) {
                    if (kid.account == account) {
                        data.push_back({{"id", id}, {"name", kid.name}});
                    }
                }
                response.set_content(nlohmann::json{{"data", data}, {"next_page", false}}.dump(),
                                     "application/json");
                return;
            }
            auto body = nlohmann::json::parse(request.body, nullptr, false);
            const std::string name = body.is_object() && body.contains("name") && body["name"].is_string()
                                         ? body["name"].get<std::string>()
                                         : std::string();
            const int id = nextKidId_++;
            kids_[id] = {account, name};
            writes_.push_back({account, request.method, request.path, request.body});
            response.status = 201;
            response.set_content(nlohmann::json{{"id", id}, {"name", name}}.dump(), "application/json");
            return;
        }
        // "/4.0/kids/<id>/...": only the kid's own account.
        const std::string rest = request.path.substr(std::string("/4.0/kids/").size());
        const int id = std::atoi(rest.c_str());
        auto kid = kids_.find(id);
        if (kid == kids_.end() || kid->second.account != account) {
            violations_.push_back(account + " wrote to a kid not its own: " + request.method + " " +
                                  request.path);
            response.status = 403;
            response.set_content(R"({"error":"forbidden"})", "application/json");
            return;
        }
        if (request.method == "GET") {
            response.set_content(R"({"data":[],"next_page":false})", "application/json");
            return;
        }
        writes_.push_back({account, request.method, request.path, request.body});
        response.set_content("{}", "application/json");
    }

    static std::string Strip(const std::string& text, const std::string& prefix) {
        return text.rfind(prefix, 0) == 0 ? text.substr(prefix.size()) : std::string();
    }

    FakeHttpServer& http_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> tokens_;        // access token -> account
    std::map<std::string, std::string> refreshTokens_; // refresh token -> account
    std::map<int, ServerKid> kids_;
    std::vector<Write> writes_;
    std::vector<std::string> violations_;
    int issued_ = 0;
    int nextKidId_ = 100;
};

} // namespace testing_support

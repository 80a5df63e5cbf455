#pragma once

#include <future>
#include <stdexcept>
#include <string>

namespace marivel {

// Reads one CI/CD variable of a GitLab project. Nothing in the app calls it; it is kept for
// build tooling. The configuration file "GitLabConfig.json" (in the working folder) holds
// {"APIUrl": the project's variables list, "Token": a private access token}; the token is
// sent as "PRIVATE-TOKEN" and never logged.
class GitLabAPI {
public:
    static constexpr const char* ConfigPath = "GitLabConfig.json";
    static constexpr int TimeoutSeconds = 10;

    // A status other than success.
    class HttpRequestError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Reads the configuration; any failure is raised as std::runtime_error
    // "Failed to load configuration: " + the cause.
    static void LoadConfiguration();
    // The value of the first variable whose key is `key`, "" when there is none. A refused
    // request logs "Request failed: ..." and yields ""; other failures (no configuration,
    // a time-out, a reply that is not a variable list) end the task with their error.
    static std::future<std::string> GetVariable(std::string key);

    static const std::string& ApiUrl() { return _apiUrl; }

private:
    static inline std::string _apiUrl;
    static inline std::string _token;
};

} // namespace marivel

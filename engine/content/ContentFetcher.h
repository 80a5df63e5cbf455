#pragma once

#include "engine/content/ContentRequest.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class HttpClient;

// Starts and advances the catalog's fetches. An address is an http(s) URL
// (sent through the engine's HttpClient), a file:// URL or a plain file path.
// Nothing blocks: Poll moves every fetch along and is called once per frame
// (and in a loop by blocking waits).
class ContentFetcher {
public:
    using RequestHook = std::function<void(const std::shared_ptr<ContentRequest>&)>;

    // Uses `http` when given (it must outlive the fetcher), else its own client.
    explicit ContentFetcher(HttpClient* http = nullptr);
    ~ContentFetcher();
    ContentFetcher(const ContentFetcher&) = delete;
    ContentFetcher& operator=(const ContentFetcher&) = delete;

    // `maxBytes` (0 = no limit) ends a longer reply as a failure. A local file is read only when
    // its real path lies inside `within` (when given): a link may not lead out of that folder.
    // With `saveTo`, a download streams its body into that file instead of memory (the request's
    // SavedFile); local files are read into memory either way.
    std::shared_ptr<ContentRequest> Start(const std::string& address, std::uint64_t maxBytes,
                                          const std::optional<std::filesystem::path>& within = std::nullopt,
                                          const std::filesystem::path& saveTo = {});
    void Poll();
    bool HasPending() const { return !pending_.empty(); }

    // Every request is shown to every hook before it runs.
    int AddRequestHook(RequestHook hook);
    void RemoveRequestHook(int id);

    static bool IsHttp(const std::string& address);
    // The local file an address names (a file:// URL or a plain path).
    static std::optional<std::filesystem::path> LocalPath(const std::string& address);
    // The address of `file` in the same folder as the document at `address`.
    static std::string Sibling(const std::string& address, const std::string& file);

private:
    HttpClient& Http();

    HttpClient* http_ = nullptr;
    std::unique_ptr<HttpClient> ownHttp_;
    std::vector<std::shared_ptr<ContentRequest>> pending_;
    struct Hook {
        int id;
        RequestHook callback;
    };
    std::vector<Hook> hooks_;
    int nextHookId_ = 1;
};

} // namespace engine

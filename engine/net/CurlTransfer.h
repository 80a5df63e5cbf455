#pragma once

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

#include <cstdint>
#include <curl/curl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace engine {

// One curl easy handle set up from an HttpRequest, with the buffers that
// collect its reply. Shared by the polled client (which adds the handle to
// its multi handle) and the blocking form (which performs it in place).
// Internal to engine/net.
class CurlTransfer {
public:
    // Called by curl while the transfer runs, with the reply bytes received
    // so far and the expected total (0 when unknown). Returning false aborts
    // the transfer.
    using ProgressCallback = std::function<bool(std::uint64_t received, std::uint64_t total)>;

    explicit CurlTransfer(const HttpRequest& request);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    // Empty when the handle is ready to go; otherwise why the request cannot
    // be sent (no address, a bad header field, no handle).
    const std::string& SetupError() const { return setupError_; }
    CURL* Handle() const { return easy_; }

    void SetProgressCallback(ProgressCallback callback) { progress_ = std::move(callback); }

    // Builds the outcome once curl has finished the transfer with `code`.
    HttpResponse Finish(CURLcode code);

    // An outcome without a reply: a connection error with this text.
    static HttpResponse Failure(std::string error, bool aborted = false);
    static constexpr const char* kAbortedText = "Request aborted";
    // "https://host:443": scheme, host and port of an address, lower case; empty when unparsable.
    static std::string OriginOf(const std::string& url);

private:
    bool Configure(const HttpRequest& request);
    void TakeHeaderLine(std::string_view line);

    static size_t OnWrite(char* data, size_t size, size_t count, void* self);
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    static int OnProgress(void* self, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t uploadTotal,
                          curl_off_t uploaded);
    static int OnPrerequest(void* self, char* remoteIp, char* localIp, int remotePort, int localPort);

    CURL* easy_ = nullptr;
    curl_slist* headerList_ = nullptr;
    std::string upload_;
    std::string setupError_;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
    HttpResponse response_;
    std::size_t maxReplyBytes_ = 0;
    bool replyTooLarge_ = false;
    // The file the body streams to, when the request names one.
    std::filesystem::path bodyFile_;
    std::ofstream bodyOut_;
    bool bodyFileFailed_ = false;
    std::string origin_; // set for requests that follow same-origin redirects only
    bool redirectRefused_ = false;
    ProgressCallback progress_;
};

} // namespace engine

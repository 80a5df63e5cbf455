/*
 * Turns an address into a request and advances it until it finishes. Start shows the request to
 * the hooks, then hands it to the HTTP client or opens a local file, and queues it in pending_. A
 * request that is aborted or refused on the way comes back already finished and is not queued.
 * Poll then moves each queued request on, copies out HTTP results or reads the next file chunk,
 * and drops the finished ones.
 */
#include "engine/content/ContentFetcher.h"

#include "engine/content/ContentPath.h"

#include "engine/net/HttpClient.h"

#include <algorithm>

namespace engine {

namespace {

constexpr std::size_t kFileChunk = 16 * 1024 * 1024;
constexpr std::string_view kFileScheme = "file://";

// A text shorter than the prefix compares unequal, so short or empty addresses need no length
// check.
bool StartsWith(const std::string& text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

ContentFetcher::ContentFetcher(HttpClient* http) : http_(http) {}

// Defined here because the header only forward-declares HttpClient, and destroying ownHttp_ needs
// the complete type.
ContentFetcher::~ContentFetcher() = default;

// Creates the own client on first use, so a fetcher that reads only local files has none and Poll
// skips the HTTP step.
HttpClient& ContentFetcher::Http() {
    if (!http_) {
        ownHttp_ = std::make_unique<HttpClient>();
        http_ = ownHttp_.get();
    }
    return *http_;
}

bool ContentFetcher::IsHttp(const std::string& address) {
    return StartsWith(address, "http://") || StartsWith(address, "https://");
}

std::optional<std::filesystem::path> ContentFetcher::LocalPath(const std::string& address) {
    if (address.empty() || IsHttp(address)) {
        return std::nullopt;
    }
    if (StartsWith(address, kFileScheme)) {
        std::string path = address.substr(kFileScheme.size());
        // Only local files: "file:///abs" or "file://localhost/abs".
        if (StartsWith(path, "localhost/")) {
            path = path.substr(9);
        }
        if (path.empty() || path.front() != '/') {
            return std::nullopt;
        }
        return std::filesystem::path(path);
    }
    // Any other scheme is turned down here rather than taken for a relative path.
    if (address.find("://") != std::string::npos) {
        return std::nullopt;
    }
    return std::filesystem::path(address);
}

std::string ContentFetcher::Sibling(const std::string& address, const std::string& file) {
    if (!IsHttp(address) && !StartsWith(address, kFileScheme)) {
        return (std::filesystem::path(address).parent_path() / file).string();
    }
    std::string base = address.substr(0, address.find_first_of("?#"));
    const size_t slash = base.rfind('/');
    return base.substr(0, slash + 1) + file;
}

std::shared_ptr<ContentRequest> ContentFetcher::Start(const std::string& address, std::uint64_t maxBytes,
                                                      const std::optional<std::filesystem::path>& within,
                                                      const std::filesystem::path& saveTo) {
    auto request = std::make_shared<ContentRequest>();
    request->url_ = address;
    request->maxBytes_ = maxBytes;
    // A copy, so a hook may add or remove hooks while the loop runs; such changes count from the
    // next Start.
    auto hooks = hooks_;
    for (const auto& hook : hooks) {
        hook.callback(request);
    }
    if (request->IsAborted()) {
        request->Finish("Request aborted");
        return request;
    }
    if (IsHttp(address)) {
        HttpRequest http(HttpMethod::Get, address);
        http.maxReplyBytes = static_cast<std::size_t>(maxBytes);
        http.bodyFile = saveTo;
        request->savedFile_ = saveTo;
        request->http_ = Http().Send(std::move(http));
    } else if (auto path = LocalPath(address)) {
        // Checked before the file is opened, so a path that leads outside is never read.
        if (within && !ContentPath::RealPathInside(*within, *path)) {
            request->Finish("refused: " + path->string() + " lies outside its catalog's folder");
            return request;
        }
        std::error_code error;
        auto status = std::filesystem::status(*path, error);
        auto file = std::make_unique<std::ifstream>(*path, std::ios::binary);
        if (error || !std::filesystem::is_regular_file(status) || !*file) {
            request->Finish("cannot read " + path->string());
            return request;
        }
        request->file_ = std::move(file);
        request->fileLeft_ = std::filesystem::file_size(*path, error);
    } else {
        request->Finish("unsupported address " + address);
        return request;
    }
    pending_.push_back(request);
    return request;
}

void ContentFetcher::Poll() {
    if (http_) {
        http_->Poll();
    }
    // Iterates over a copy, so a Start made while a request finishes can grow pending_ without
    // breaking the loop; the new request gets its first turn in the next Poll.
    auto pending = pending_;
    for (const auto& request : pending) {
        if (request->done_) {
            continue;
        }
        if (request->http_) {
            if (!request->http_->IsDone()) {
                continue;
            }
            HttpResponse response = request->http_->Response();
            // An abort wins over a reply that has already arrived, so its body is not taken.
            if (request->aborted_ || response.aborted) {
                request->Finish("Request aborted");
            } else if (!response.IsSuccess()) {
                request->Finish(response.error.empty() ? std::string(HttpResultKindName(response.kind))
                                                       : response.error);
            } else {
                // A reply streamed to a file leaves body_ empty; savedBytes_ gets the byte count
                // in both cases.
                if (request->savedFile_.empty()) {
                    request->body_ = std::move(response.body);
                }
                request->savedBytes_ = response.bodyBytes;
                request->Finish({});
            }
            continue;
        }
        if (request->aborted_) {
            request->Finish("Request aborted");
            continue;
        }
        // Local files are read a chunk per poll, so progress moves for big bundles.
        std::string& body = request->body_;
        const size_t old = body.size();
        // No bigger than what is left (plus one byte, so the end of the file is seen in the
        // same read): a small document costs no chunk-sized zero fill.
        const auto want = static_cast<size_t>(std::min<std::uint64_t>(kFileChunk, request->fileLeft_ + 1));
        body.resize(old + want);
        request->file_->read(body.data() + old, static_cast<std::streamsize>(want));
        const auto got = static_cast<size_t>(request->file_->gcount());
        body.resize(old + got);
        // Clamped because the file may have grown since its size was taken, and the unsigned count
        // would wrap below zero.
        request->fileLeft_ -= std::min<std::uint64_t>(request->fileLeft_, got);
        // Tested before the end of the file, so a file over the limit fails even when this read
        // was its last.
        if (request->maxBytes_ && body.size() > request->maxBytes_) {
            request->Finish("more bytes than expected");
        } else if (request->file_->bad()) {
            request->Finish("read error");
        } else if (request->file_->eof()) {
            request->Finish({});
        }
    }
    std::erase_if(pending_, [](const auto& request) { return request->done_; });
}

int ContentFetcher::AddRequestHook(RequestHook hook) {
    // Ids count up from 1 and are not reused, so a stale id cannot remove a later hook.
    hooks_.push_back({nextHookId_, std::move(hook)});
    return nextHookId_++;
}

void ContentFetcher::RemoveRequestHook(int id) {
    std::erase_if(hooks_, [id](const Hook& hook) { return hook.id == id; });
}

} // namespace engine

#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace engine {

class HttpOperation;

// One outgoing fetch of the catalog system (a catalog document or a bundle),
// over HTTP or from a local file. Request hooks get each one before it runs
// and may keep it to abort it later. Fetches advance in ContentFetcher::Poll.
class ContentRequest {
public:
    const std::string& Url() const { return url_; }
    // Stops the fetch; it then ends failed with the error "Request aborted".
    void Abort();
    bool IsDone() const { return done_; }
    bool IsAborted() const { return aborted_; }
    bool Succeeded() const { return done_ && error_.empty(); }
    const std::string& Error() const { return error_; }
    std::uint64_t BytesReceived() const;
    // The fetched bytes once the request succeeded.
    const std::string& Body() const { return body_; }
    std::string TakeBody() { return std::move(body_); }
    // The file the body went to when the fetch streamed it to disk (see ContentFetcher::Start);
    // empty when the body is in memory.
    const std::filesystem::path& SavedFile() const { return savedFile_; }

private:
    friend class ContentFetcher;

    void Finish(std::string error);

    std::string url_;
    bool done_ = false;
    bool aborted_ = false;
    std::string error_;
    std::string body_;
    std::filesystem::path savedFile_;
    std::uint64_t savedBytes_ = 0;
    std::uint64_t maxBytes_ = 0;
    std::shared_ptr<HttpOperation> http_;
    std::unique_ptr<std::ifstream> file_;
    // Bytes of the local file not read yet (its size when it was opened).
    std::uint64_t fileLeft_ = 0;
};

} // namespace engine

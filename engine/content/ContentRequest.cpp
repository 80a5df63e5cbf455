/*
 * Cancels and ends a fetch, and counts its bytes from the running HTTP transfer or, once done,
 * from what was stored.
 */
#include "engine/content/ContentRequest.h"

#include "engine/net/HttpOperation.h"

namespace engine {

void ContentRequest::Abort() {
    if (done_ || aborted_) {
        return;
    }
    aborted_ = true;
    if (http_) {
        http_->Abort();
    }
}

std::uint64_t ContentRequest::BytesReceived() const {
    if (http_ && !done_) {
        return http_->BytesReceived();
    }
    return savedFile_.empty() ? body_.size() : savedBytes_;
}

void ContentRequest::Finish(std::string error) {
    done_ = true;
    error_ = std::move(error);
    if (!error_.empty()) {
        // A failed request keeps no partial body, so Body is empty after an error.
        body_.clear();
    }
    http_.reset();
    file_.reset();
}

} // namespace engine

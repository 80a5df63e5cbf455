/*
 * Abort marks the operation once and hands it to the client, which stops the transfer if it is in
 * flight.
 */
#include "engine/net/HttpOperation.h"

#include "engine/net/CurlTransfer.h"
#include "engine/net/HttpClient.h"

namespace engine {

HttpOperation::HttpOperation(HttpRequest request) : request_(std::move(request)) {}

// Deleting transfer_ needs the full CurlTransfer type, which the header only declares.
HttpOperation::~HttpOperation() = default;

void HttpOperation::Abort() {
    if (IsDone() || abortRequested_) {
        return;
    }
    abortRequested_ = true;
    if (client_) {
        client_->AbortOperation(*this);
    }
}

} // namespace engine

/*
 * Each setter replaces the body and its content type together, so a previous type cannot stay
 * behind with new bytes.
 */
#include "engine/net/HttpRequest.h"

#include "engine/net/UrlEncoding.h"

namespace engine {

void HttpRequest::SetRawBody(std::string bytes, std::string type) {
    body = std::move(bytes);
    contentType = std::move(type);
}

void HttpRequest::SetRawBody(std::span<const std::uint8_t> bytes, std::string type) {
    // The length comes from the span, so zero bytes are kept.
    body.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    contentType = std::move(type);
}

void HttpRequest::SetFormBody(const FormFields& fields) {
    body = FormUrlEncodeFields(fields);
    contentType = "application/x-www-form-urlencoded";
}

} // namespace engine

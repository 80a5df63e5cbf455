#pragma once

#include "accounts/api/APIResponseError.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Routine.h"
#include "engine/json/Json.h"
#include "engine/net/HttpResponse.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marivel {

// The part of a server call's completion record that does not depend on its data type: the
// flags, the parsed reply document and the error keys read from it. A record completes once,
// on the main thread, and then never changes.
class APIResponseBase : public engine::AsyncOperation {
public:
    // The one key of a failure without a readable reply.
    static constexpr std::string_view NoReplyKey = "Server responded with a failure (E01).";
    static constexpr std::string_view UnknownErrorKey = "UnknownError";

    bool IsComplete() const { return _isComplete; }
    bool IsSuccess() const { return _isSuccess; }
    // Ends in the first routine pass in which the record is complete.
    engine::WaitUntil WaitForCompletion();

    // Error keys of the document: "message", "error", then each "response.data.errors[].key";
    // see the .cpp for the cases without a document.
    std::vector<std::string> GetErrorKeys() const;
    // The node at "response.data." + path, or null.
    const engine::json::Json* SelectJsonToken(std::string_view path) const;
    const std::optional<engine::json::Json>& Document() const { return _jObject; }

    // True when the trimmed text is a non-empty {...} or [...].
    static bool IsJson(std::string_view text);
    // "APIResponse: Incomplete", else "APIResponse: (Succeeded) {document}".
    std::string ToString() const;

    // Completes the record as a failure without any reply (nothing was sent).
    void FailWithoutRequest();

    bool connectionError = false;
    APIResponseError Error;
    int StatusCode = 0;
    std::string RawResponse;

protected:
    // Takes in a finished request (flags and document) and completes the record; the derived
    // record has stored its data first.
    void TakeRequest(const engine::HttpResponse& response);

private:
    bool _isSuccess = false;
    bool _isComplete = false;
    std::optional<engine::json::Json> _jObject;
};

} // namespace marivel

/*
 * Turns a finished HTTP reply into a record that waiting routines can read. A record ends either
 * with a reply or as a failure with nothing sent; both ways set the flags first and signal
 * completion last, so a waiter finds the record filled. The reply's text is kept only as a parsed
 * JSON object, and the error keys and the lookup by path both read from that object, so each has
 * its own answer for when there is none.
 */
#include "accounts/api/APIResponseBase.h"

#include "core/Constants.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace marivel {

namespace {

// The cast matters: std::isspace is undefined for negative values, and bytes of non-ASCII text are
// negative where char is signed.
std::string_view Trim(std::string_view text) {
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Compares byte by byte after lowering both sides, so "403 FORBIDDEN" inside a longer error text
// matches "403 Forbidden".
bool ContainsIgnoreCase(std::string_view text, std::string_view part) {
    auto it = std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
    return it != text.end();
}

// The reply as a JSON object, or nothing (an empty reply, an array, a broken text).
std::optional<engine::json::Json> ParseObject(const std::string& text) {
    if (Trim(text).empty()) {
        return std::nullopt;
    }
    auto parsed = engine::json::Parse(text);
    if (!parsed || !parsed->is_object()) {
        return std::nullopt;
    }
    return parsed;
}

// Takes null and non-objects so that lookups can be nested: the first missing step makes the whole
// chain null. The result points into the parent document and lives only as long as it does.
const engine::json::Json* Member(const engine::json::Json* node, std::string_view name) {
    if (!node || !node->is_object()) {
        return nullptr;
    }
    auto it = node->find(std::string(name));
    return it == node->end() ? nullptr : &*it;
}

// A value that is no string is given as its JSON text, so the number 404 becomes "404".
std::string TextOf(const engine::json::Json& node) {
    return node.is_string() ? node.get<std::string>() : node.dump();
}

} // namespace

// The condition holds a shared pointer, so the record outlives the wait even when the caller drops
// it. The record must already be owned by a shared_ptr, or shared_from_this throws.
engine::WaitUntil APIResponseBase::WaitForCompletion() {
    std::shared_ptr<AsyncOperation> self = shared_from_this();
    return engine::WaitUntil([self] { return self->IsDone(); });
}

void APIResponseBase::TakeRequest(const engine::HttpResponse& response) {
    using engine::HttpResultKind;
    connectionError = response.kind == HttpResultKind::ConnectionError;
    // Only a reply taken in whole counts as success: a reply that could not be processed is a
    // failure (without the connection-error flag), never a success with nothing in it.
    _isSuccess = response.kind == HttpResultKind::Success;
    StatusCode = static_cast<int>(response.statusCode);
    _isComplete = true;
    if (_isSuccess) {
        // An empty, array or unparsable body leaves no document while the success flag stays set,
        // so callers must test the document separately.
        _jObject = ParseObject(response.body);
    } else if (!response.body.empty()) {
        engine::Log::Warning(
            Constants::Tag(Constants::Colors::Problem, "SetFromRequest:" + response.error + " ") +
            " DownloadHanlder.text: " + engine::Log::Excerpt(response.body));
        // A cheap look at the outer brackets keeps an HTML error page away from the parser. An
        // array passes here but ParseObject still drops it.
        if (IsJson(response.body)) {
            _jObject = ParseObject(response.body);
        }
        if (ContainsIgnoreCase(response.error, "403 Forbidden")) {
            engine::Log::Warning(Constants::Tag(Constants::Colors::Problem,
                                                "Most likely your kidid doesn't match your account token"));
        }
    }
    Complete();
}

void APIResponseBase::FailWithoutRequest() {
    // The first completion wins; a late failure cannot overwrite a result already taken in.
    if (_isComplete) {
        return;
    }
    _isComplete = true;
    _isSuccess = false;
    connectionError = false;
    Complete();
}

std::vector<std::string> APIResponseBase::GetErrorKeys() const {
    std::vector<std::string> keys;
    // No document means one fixed key for a failure and an empty list for a success. A record
    // still incomplete counts as not successful here, so it gives the fixed key too.
    if (!_jObject) {
        if (!_isSuccess) {
            keys.emplace_back(NoReplyKey);
        }
        return keys;
    }
    if (const auto* message = Member(&*_jObject, "message")) {
        keys.push_back(TextOf(*message));
    }
    if (const auto* error = Member(&*_jObject, "error")) {
        keys.push_back(TextOf(*error));
    }
    // Any missing level makes this null, and array elements without a "key" are passed over.
    const auto* errors = Member(Member(Member(&*_jObject, "response"), "data"), "errors");
    if (errors && errors->is_array()) {
        for (const auto& element : *errors) {
            if (const auto* key = Member(&element, "key")) {
                keys.push_back(TextOf(*key));
            }
        }
    }
    // The failure had a document, but none of the three known places held a key. A caller thus
    // gets at least one key for every failure.
    if (keys.empty() && !_isSuccess) {
        keys.emplace_back(UnknownErrorKey);
    }
    return keys;
}

const engine::json::Json* APIResponseBase::SelectJsonToken(std::string_view path) const {
    if (!_jObject) {
        return nullptr;
    }
    // The path "user.id" goes from response.data to "user" and then to "id"; an empty path returns
    // the data node itself. Names that contain a dot cannot be reached.
    const engine::json::Json* node = Member(Member(&*_jObject, "response"), "data");
    while (node && !path.empty()) {
        auto dot = path.find('.');
        node = Member(node, path.substr(0, dot));
        path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    }
    return node;
}

bool APIResponseBase::IsJson(std::string_view text) {
    text = Trim(text);
    if (text.empty()) {
        return false;
    }
    // Only the outer characters are compared: "{x}" passes, a lone "{" does not. A yes is
    // therefore no proof that the text parses.
    return (text.front() == '{' && text.back() == '}') || (text.front() == '[' && text.back() == ']');
}

std::string APIResponseBase::ToString() const {
    if (!_isComplete) {
        return "APIResponse: Incomplete";
    }
    return std::string("APIResponse: (") + (_isSuccess ? "Succeeded" : "Failed") + ") " +
           (_jObject ? engine::json::Dump(*_jObject) : std::string());
}

} // namespace marivel

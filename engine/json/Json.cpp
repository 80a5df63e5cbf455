#include "engine/json/Json.h"

#include "engine/core/Log.h"
#include "engine/json/SaxScanner.h"
#include "engine/json/TreeBuilder.h"

namespace engine::json {

std::optional<Json> Parse(std::string_view text, std::string* error, const ParseLimits& limits) {
    std::string reason;
    if (text.size() > limits.maxBytes) {
        reason = "larger than " + std::to_string(limits.maxBytes) + " bytes";
    } else {
        // Our own scanner reads a sound document several times faster than the library's lexer.
        // It refuses whatever the library refuses (and a few odd forms the library takes), so on
        // any refusal the library reads the text again and gives the verdict and its message.
        const std::size_t comparisons = limits.stats != nullptr ? limits.stats->nameComparisons : 0;
        {
            std::string ignored;
            TreeBuilder fast(limits, &ignored);
            if (SaxParseWithComments(text, fast)) {
                return std::move(fast.Root());
            }
        }
        if (limits.stats != nullptr) {
            limits.stats->nameComparisons = comparisons;
        }
        TreeBuilder builder(limits, &reason);
        try {
            if (Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json,
                                true, true)) {
                return std::move(builder.Root());
            }
        } catch (const Json::exception& e) {
            reason = std::string("malformed JSON: ") + e.what();
        }
        if (reason.empty()) {
            reason = "malformed JSON";
        }
    }
    if (error != nullptr) {
        *error = std::move(reason);
    }
    return std::nullopt;
}

std::string Dump(const Json& json, int indent) {
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

void ReportWriteError(const std::string& error) {
    Log::Error("JSON write: " + error);
}

} // namespace engine::json

#pragma once

#include "engine/content/CatalogDocument.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

// Reads a catalog document straight into bundles and entries as the JSON
// parser walks it, without building a document tree: a 10,000-key catalog
// loads several times faster this way. Unknown members are skipped; known
// members of the wrong shape stop the walk with `error` set. The caller
// still validates the result.
class CatalogSaxReader : public nlohmann::json_sax<nlohmann::json> {
public:
    CatalogSaxReader(std::vector<CatalogBundle>& bundles, std::vector<CatalogEntry>& entries)
        : bundles_(bundles), entries_(entries) {}

    // Call after a successful walk: checks what the walk could not.
    bool Finish();
    const std::string& Error() const { return error_; }

    bool null() override { return Scalar(Kind::Other); }
    bool boolean(bool value) override;
    bool number_integer(number_integer_t value) override { return Integer(value); }
    bool number_unsigned(number_unsigned_t value) override {
        return Integer(value > static_cast<number_unsigned_t>(INT64_MAX) ? -1
                                                                         : static_cast<std::int64_t>(value));
    }
    bool number_float(number_float_t, const string_t&) override { return Scalar(Kind::Other); }
    bool string(string_t& value) override;
    bool binary(binary_t&) override { return Scalar(Kind::Other); }
    bool start_object(std::size_t) override;
    bool key(string_t& value) override {
        key_ = value;
        return true;
    }
    bool end_object() override;
    bool start_array(std::size_t) override;
    bool end_array() override {
        stack_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return Fail("not valid JSON");
    }

private:
    enum class Context { Root, Bundles, Bundle, Dependencies, Entries, Entry, Labels, Sprites, Sprite, Skip };
    enum class Kind { Other, Integer };

    bool Fail(std::string message) {
        if (error_.empty()) {
            error_ = std::move(message);
        }
        return false;
    }
    bool Scalar(Kind kind);
    bool Integer(std::int64_t value);
    bool IntField(int& out, std::int64_t value);
    std::string Where() const;

    std::vector<CatalogBundle>& bundles_;
    std::vector<CatalogEntry>& entries_;
    std::vector<Context> stack_;
    std::string key_;
    std::string error_;
    std::string format_;
    std::int64_t version_ = -1;
    bool sawBundles_ = false;
    bool sawEntries_ = false;
    // Required members seen in the current bundle, entry or sprite (bit per member).
    unsigned seen_ = 0;
    unsigned spriteSeen_ = 0;
    std::string type_;
};

} // namespace engine

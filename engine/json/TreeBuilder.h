#pragma once

#include "engine/json/Json.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::json {

// A SAX handler of SaxScanner and of the library's sax_parse (json::Parse uses it; readers that
// keep only parts of a document build those parts with it).
// Builds the document from the parser's events. Members are appended to their object without
// the scan that `ordered_json` insertion makes, so a document of n members takes time in
// proportion to n; repeated names are found through an index that large objects build (a
// repeated name keeps its first place and its last value, as the library's own parser does).
class TreeBuilder {
public:
    using Object = Json::object_t;
    using Members = std::vector<Object::value_type, Object::allocator_type>;

    TreeBuilder(const ParseLimits& limits, std::string* error) : limits_(limits), error_(error) {}

    Json& Root() { return root_; }
    // Starts a new document, keeping the memory of the last one's open containers.
    void Restart() {
        root_ = nullptr;
        slot_ = nullptr;
        stack_.clear();
    }

    bool null() { return Value(nullptr); }
    bool boolean(bool value) { return Value(value); }
    bool number_integer(Json::number_integer_t value) { return Value(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Value(value); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Value(value); }
    bool string(Json::string_t& value) { return Value(std::move(value)); }
    bool binary(Json::binary_t& value) { return Value(Json::binary(std::move(value))); }

    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() {
        MergeRepeatedNames(*stack_.back());
        stack_.pop_back();
        return true;
    }
    bool end_array() {
        stack_.pop_back();
        return true;
    }

    bool key(Json::string_t& name) {
        Members& members = *stack_.back()->get_ptr<Object*>();
        // Small objects look for a repeated name at once; larger ones append and merge
        // repeated names when they close (MergeRepeatedNames).
        if (members.size() < kMergedFrom) {
            Count(members.size());
            for (auto& member : members) {
                if (member.first == name) {
                    slot_ = &member.second;
                    return true;
                }
            }
        }
        if (members.size() == members.capacity()) {
            Grow(members);
        }
        members.emplace_back(std::move(name), nullptr);
        slot_ = &members.back().second;
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        if (error_ != nullptr && error_->empty()) {
            std::string what = e.what();
            // Drop the library's "[json.exception.parse_error.101] " prefix.
            if (auto close = what.find("] ");
                what.starts_with("[json.exception") && close != std::string::npos) {
                what.erase(0, close + 2);
            }
            *error_ = "malformed JSON: " + what;
        }
        return false;
    }

private:
    static constexpr std::size_t kMergedFrom = 16;

    // A member's name is const, so the vector would copy every member, the finished values
    // under it included, each time it grows; here the names are copied and the values moved.
    // No value of this object is open while a name is added, so nothing points into it.
    static void Grow(Members& members) {
        Members larger;
        larger.reserve(std::max<std::size_t>(8, members.size() * 2));
        for (auto& member : members) {
            larger.emplace_back(member.first, std::move(member.second));
        }
        members.swap(larger);
    }

    void Count(std::size_t comparisons) {
        if (limits_.stats != nullptr) {
            limits_.stats->nameComparisons += comparisons;
        }
    }

    // A repeated name keeps its first place and its last value, as the library's own parser
    // does. The names are looked up once each in a hash table, when the object is complete
    // and its members no longer move.
    void MergeRepeatedNames(Json& object) {
        Members& members = *object.get_ptr<Object*>();
        if (members.size() <= kMergedFrom) {
            return;
        }
        Count(members.size());
        std::unordered_map<std::string_view, std::size_t> first;
        first.reserve(members.size());
        bool repeated = false;
        for (std::size_t i = 0; i < members.size(); ++i) {
            auto [at, added] = first.emplace(members[i].first, i);
            if (!added) {
                repeated = true;
                break;
            }
        }
        if (!repeated) {
            return;
        }
        first.clear();
        Members merged;
        std::unordered_map<std::string, std::size_t> place;
        for (auto& member : members) {
            auto [at, added] = place.emplace(member.first, merged.size());
            if (added) {
                merged.emplace_back(member.first, std::move(member.second));
            } else {
                merged[at->second].second = std::move(member.second);
            }
        }
        members.swap(merged);
    }

    Json* Slot() {
        if (stack_.empty()) {
            return &root_;
        }
        Json* parent = stack_.back();
        if (parent->is_array()) {
            auto& items = *parent->get_ptr<Json::array_t*>();
            items.emplace_back();
            return &items.back();
        }
        return slot_;
    }

    template <class V> bool Value(V&& value) {
        *Slot() = Json(std::forward<V>(value));
        return true;
    }

    bool Open(Json container) {
        if (static_cast<int>(stack_.size()) >= limits_.maxDepth) {
            if (error_ != nullptr) {
                *error_ = "nested deeper than " + std::to_string(limits_.maxDepth) + " levels";
            }
            return false;
        }
        Json* node = Slot();
        *node = std::move(container);
        stack_.push_back(node);
        return true;
    }

    const ParseLimits& limits_;
    std::string* error_;
    Json root_;
    Json* slot_ = nullptr;
    std::vector<Json*> stack_;
};

} // namespace engine::json

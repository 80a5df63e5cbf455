/*
 * Links event messages to integer keys in both directions: a message gives its key, and a key
 * gives a factory for an empty message of that kind. Both tables are built once, on first use, and
 * share one hash, so the two sides agree.
 */
#include "analytics/EventKinds.h"

#include "analytics/MessageDigest.h"
#include "v2.BackgroundEvent.pb.h"
#include "v2.CompletionEvent.pb.h"
#include "v2.ForegroundEvent.pb.h"
#include "v2.ImpressionEvent.pb.h"
#include "v2.InteractionEvent.pb.h"
#include "v2.UserPropertiesEvent.pb.h"

#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace marivel::analytics {

namespace {
template <class M> void Add(std::map<std::int32_t, EventKinds::Factory>& map) {
    map[EventKinds::Hashify(M::descriptor()->name())] = [] { return std::make_unique<M>(); };
}

// A generated message class bears its message's name.
#define MARIVEL_EVENT_KIND(M) kinds.emplace(std::type_index(typeid(v2::M)), EventKinds::Hashify(#M))

} // namespace

// The typeid of the reference gives the message's actual class, since messages are polymorphic. A
// kind left out of this table still gets the same key from the fallback, but one left out of
// MakeTypeMap has no factory.
std::int32_t EventKinds::KindOf(const google::protobuf::Message& message) {
    static const auto table = [] {
        std::unordered_map<std::type_index, std::int32_t> kinds;
        MARIVEL_EVENT_KIND(BackgroundEvent);
        MARIVEL_EVENT_KIND(CompletionEvent);
        MARIVEL_EVENT_KIND(ForegroundEvent);
        MARIVEL_EVENT_KIND(ImpressionEvent);
        MARIVEL_EVENT_KIND(InteractionEvent);
        MARIVEL_EVENT_KIND(UserPropertiesEvent);
        return kinds;
    }();
    if (auto found = table.find(std::type_index(typeid(message))); found != table.end()) {
        return found->second;
    }
    return Hashify(message.GetDescriptor()->name());
}

#undef MARIVEL_EVENT_KIND

std::int32_t EventKinds::Hashify(std::string_view messageName) {
    // The capital V is part of the hashed text; another spelling would give keys that no longer
    // match the Kind of rows already stored.
    return Md5Prefix32("V2." + std::string(messageName));
}

const std::map<std::int32_t, EventKinds::Factory>& EventKinds::MakeTypeMap() {
    static const auto table = [] {
        std::map<std::int32_t, Factory> map;
        Add<v2::BackgroundEvent>(map);
        Add<v2::CompletionEvent>(map);
        Add<v2::ForegroundEvent>(map);
        Add<v2::ImpressionEvent>(map);
        Add<v2::InteractionEvent>(map);
        Add<v2::UserPropertiesEvent>(map);
        return map;
    }();
    return table;
}

} // namespace marivel::analytics

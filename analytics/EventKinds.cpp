#include "analytics/EventKinds.h"

#include "analytics/MessageDigest.h"
#include "v2.BackgroundEvent.pb.h"
#include "v2.CompletionEvent.pb.h"
#include "v2.ForegroundEvent.pb.h"
#include "v2.ImpressionEvent.pb.h"
#include "v2.InteractionEvent.pb.h"
#include "v2.UserPropertiesEvent.pb.h"

#include <string>

namespace marivel::analytics {

namespace {
template <class M> void Add(std::map<std::int32_t, EventKinds::Factory>& map) {
    map[EventKinds::Hashify(M::descriptor()->name())] = [] { return std::make_unique<M>(); };
}
} // namespace

std::int32_t EventKinds::Hashify(std::string_view messageName) {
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

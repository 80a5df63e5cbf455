#pragma once

#include "halvern.ember.tallywick.api.model.AnalyticsContext.pb.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace marivel::analytics {

// One stored context row of "Analytics.db": the context bytes and their fingerprint.
struct StorageContext {
    std::int64_t Id = 0;
    std::int32_t Fingerprint = 0;
    std::string Details; // an AnalyticsContext in protobuf wire format

    void SetDetails(const halvern::ember::tallywick::api::model::AnalyticsContext& ctx) {
        Details = ctx.SerializeAsString();
        Fingerprint = Hashify(Details);
    }
    static std::int32_t Hashify(std::string_view details);
};

} // namespace marivel::analytics

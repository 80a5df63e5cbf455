/*
 * Fingerprints context bytes by handing them to the shared MD5 prefix function.
 */
#include "analytics/StorageContext.h"

#include "analytics/MessageDigest.h"

namespace marivel::analytics {

std::int32_t StorageContext::Hashify(std::string_view details) {
    return Md5Prefix32(details);
}

} // namespace marivel::analytics

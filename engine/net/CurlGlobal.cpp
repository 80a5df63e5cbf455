/*
 * Runs libcurl's global set-up behind a once-flag; callers arriving meanwhile wait for it to
 * finish.
 */
#include "engine/net/CurlGlobal.h"

#include "engine/core/Log.h"

#include <curl/curl.h>
#include <mutex>
#include <string>

namespace engine {

void EnsureCurlInitialised() {
    static std::once_flag once;
    std::call_once(once, [] {
        const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
        // A failure is logged but not retried, because the lambda still returns normally.
        if (code != CURLE_OK) {
            Log::Error(std::string("curl_global_init failed: ") + curl_easy_strerror(code));
        }
    });
}

} // namespace engine

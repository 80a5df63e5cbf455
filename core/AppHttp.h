#pragma once

#include "engine/net/HttpClient.h"

namespace marivel {

// The app's one HTTP client, polled once per frame; the content catalog, the
// REST client and the analytics uploads share it.
class AppHttp {
public:
    static engine::HttpClient& Client();
    // Hooks the client's polling into the frame loop (once).
    static void Install();
};

} // namespace marivel

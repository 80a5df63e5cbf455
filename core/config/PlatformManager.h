#pragma once

#include <map>
#include <string>

namespace marivel::Platform {

enum class Platform { Android = 0, iOS = 1 };

// The platform the app presents itself as, and the content catalog address
// of that platform and environment. On the desktop the platform is a setting
// of the environment document (default Android), and the catalog address is
// the bundled sample content unless that document names another.
class PlatformManager {
public:
    static Platform GetCurrentPlatform();
    static std::string GetContentCatalogPath();

    // The remote addresses of the four catalogs; their host and buckets are
    // configuration of the build.
    static std::string CatalogAddress(Platform platform, bool production);

    // The catalog of the sample content installed with the app; used when the
    // environment document names no catalog. Set by the app before start-up.
    static void SetBundledCatalogPath(std::string path);

    // Forgets the cached platform and table (tests).
    static void Reset();
};

} // namespace marivel::Platform

/*
 * Works out which platform the app presents itself as and which content catalog belongs to it.
 * Both answers are computed on first request and kept in one shared state, so a later change of
 * the environment document has no effect on them until Reset. The catalog request depends on the
 * platform request for its final lookup.
 */
#include "core/config/PlatformManager.h"

#include "core/config/EnvironmentConfig.h"

#include <optional>
#include <stdexcept>

namespace marivel::Platform {

namespace {

constexpr const char* kStagingStorage = "https://content-staging.marivel.invalid/";
constexpr const char* kProductionStorage = "https://content.marivel.invalid/";

struct PlatformState {
    std::optional<Platform> cachedPlatform;
    std::optional<std::map<Platform, std::string>> catalogTable;
    std::string bundledCatalog;
};

// Built on first use, so a call made during another file's static initialisation still finds it
// constructed.
PlatformState& S() {
    static PlatformState state;
    return state;
}

} // namespace

std::string PlatformManager::CatalogAddress(Platform platform, bool production) {
    std::string root = production ? kProductionStorage : kStagingStorage;
    return root + (platform == Platform::Android ? "Android/catalog_1.0.json" : "iOS/catalog_dev2.json");
}

Platform PlatformManager::GetCurrentPlatform() {
    auto& s = S();
    if (!s.cachedPlatform) {
        const std::string& name = EnvironmentConfig::GetEnvironmentHolder().platform;
        // The match is case-sensitive and an empty name counts as Android. An unknown name throws
        // before anything is cached, so the next call tries again.
        if (name == "Android" || name.empty()) {
            s.cachedPlatform = Platform::Android;
        } else if (name == "iOS") {
            s.cachedPlatform = Platform::iOS;
        } else {
            throw std::out_of_range("The platform " + name +
                                    " is not supported and has to be added to the PlatformManager table");
        }
    }
    return *s.cachedPlatform;
}

std::string PlatformManager::GetContentCatalogPath() {
    auto& s = S();
    if (!s.catalogTable) {
        // The desktop build reads its catalog from the setting when one is
        // given (the bundled sample content by default).
        const std::string& setting = EnvironmentConfig::GetEnvironmentHolder().contentCatalog;
        bool prod = EnvironmentConfig::IsProd();
        std::map<Platform, std::string> table;
        // The document's setting wins over the bundled path, which wins over the remote address.
        // Only the remote address differs by platform: with the first two empty, staging on
        // Android gives the staging root followed by "Android/catalog_1.0.json".
        for (Platform p : {Platform::Android, Platform::iOS}) {
            if (!setting.empty()) {
                table[p] = setting;
            } else if (!s.bundledCatalog.empty()) {
                table[p] = s.bundledCatalog;
            } else {
                table[p] = CatalogAddress(p, prod);
            }
        }
        s.catalogTable = std::move(table);
    }
    return s.catalogTable->at(GetCurrentPlatform());
}

void PlatformManager::SetBundledCatalogPath(std::string path) {
    S().bundledCatalog = std::move(path);
    // Dropping the table makes the next request see the new path; the cached platform stays.
    S().catalogTable.reset();
}

void PlatformManager::Reset() {
    // This clears the bundled path too, so it has to be set again afterwards.
    S() = PlatformState{};
}

} // namespace marivel::Platform

/*
 * Switches the selected environment and hands out the configuration that belongs to it. Both
 * setters end in the same assignment, so the name overload only translates text and keeps the old
 * selection when it recognises nothing.
 */
#include "core/config/EnvironmentHolder.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>

namespace marivel {

void EnvironmentHolder::SetEnvironment(const std::string& environmentName) {
    std::string lower = environmentName;
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (lower == "production") {
        SetEnvironment(EnvironmentTypes::Production);
    } else if (lower == "staging") {
        SetEnvironment(EnvironmentTypes::Staging);
    }
}

void EnvironmentHolder::SetEnvironment(EnvironmentTypes environment) {
    environmentType = environment;
    engine::Log::Info(std::string("[EnvironmentHolder] Set Selected Environment Index: ") +
                      (environment == EnvironmentTypes::Production ? "Production" : "Staging"));
}

const APIConfig* EnvironmentHolder::GetApiConfig() const {
    switch (environmentType) {
    case EnvironmentTypes::Staging:
        return &stagingConfig;
    case EnvironmentTypes::Production:
        return &productionConfig;
    }
    // Reached only when the stored value matches neither enumerator.
    engine::Log::Error("Invalid environment type");
    return nullptr;
}

} // namespace marivel

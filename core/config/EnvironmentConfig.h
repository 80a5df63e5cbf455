#pragma once

#include "core/config/EnvironmentHolder.h"

#include <filesystem>
#include <string>

namespace marivel {

// Static access to the built-in environment document.
class EnvironmentConfig {
public:
    static constexpr const char* EnvironmentHolderPath = "APIEnvironmentHolder";

    // The loaded document (read once from the built-in resources; a missing
    // or broken document logs an error and gives the defaults).
    static EnvironmentHolder& GetEnvironmentHolder();
    static EnvironmentTypes GetEnvironmentType() { return GetEnvironmentHolder().EnvironmentType(); }
    static bool IsProd() { return GetEnvironmentType() == EnvironmentTypes::Production; }
    static const APIConfig* GetApiConfig() { return GetEnvironmentHolder().GetApiConfig(); }
    // "Production" or "Staging" in any case; anything else raises std::invalid_argument.
    static void SetEnvironment(const std::string& environment);

    // Reads the document from this folder instead of the installed resources (tests); an empty
    // folder goes back to the installed resources.
    static void UseResourcesFolder(const std::filesystem::path& folder);
    // Reads the document from this file (the app's --environment option; tests).
    static void UseDocument(const std::filesystem::path& file);
};

} // namespace marivel

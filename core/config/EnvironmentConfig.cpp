/*
 * Keeps the process's one environment holder, read from a JSON document when it is first asked
 * for. Choosing another folder or document just records the path and drops the holder, so the next
 * request reads the new file. A document that is missing or unreadable is logged and replaced by a
 * default holder.
 */
#include "core/config/EnvironmentConfig.h"

#include "engine/core/Log.h"
#include "engine/json/Json.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace marivel {

namespace {

std::filesystem::path DocumentIn(const std::filesystem::path& folder) {
    return folder / (std::string(EnvironmentConfig::EnvironmentHolderPath) + ".json");
}

struct HolderState {
    std::filesystem::path document = DocumentIn(MARIVEL_DEFAULT_RESOURCES_DIR);
    std::unique_ptr<EnvironmentHolder> holder;
};

HolderState& S() {
    static HolderState state;
    return state;
}

std::unique_ptr<EnvironmentHolder> LoadHolder(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error("The environment document " + path.string() + " is missing; using defaults");
        return std::make_unique<EnvironmentHolder>();
    }
    std::stringstream text;
    text << in.rdbuf();
    auto read = engine::json::FromString<EnvironmentHolder>(text.str());
    // A text can be read without an error and still hold no record; `read.error` is then empty and
    // the log gives its own reason.
    if (!read.Ok() || !read.value) {
        engine::Log::Error("The environment document " + path.string() +
                           " could not be read: " + (read.error.empty() ? "it holds no record" : read.error));
        return std::make_unique<EnvironmentHolder>();
    }
    return std::make_unique<EnvironmentHolder>(std::move(*read.value));
}

} // namespace

EnvironmentHolder& EnvironmentConfig::GetEnvironmentHolder() {
    auto& s = S();
    // A default holder left by a failed read counts as loaded too, so the file is not tried again
    // until UseDocument drops it.
    if (!s.holder) {
        s.holder = LoadHolder(s.document);
    }
    return *s.holder;
}

void EnvironmentConfig::SetEnvironment(const std::string& environment) {
    std::string lower = environment;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // Case is ignored for this check only: "STAGING" passes, but the holder receives the caller's
    // spelling. Any other name throws before the holder is loaded or changed.
    if (lower != "production" && lower != "staging") {
        throw std::invalid_argument("Invalid environment specified. Use 'Production' or 'Staging'.");
    }
    GetEnvironmentHolder().SetEnvironment(environment);
}

void EnvironmentConfig::UseResourcesFolder(const std::filesystem::path& folder) {
    UseDocument(DocumentIn(folder.empty() ? std::filesystem::path(MARIVEL_DEFAULT_RESOURCES_DIR) : folder));
}

void EnvironmentConfig::UseDocument(const std::filesystem::path& file) {
    auto& s = S();
    s.document = file;
    // References obtained earlier from GetEnvironmentHolder dangle after this and must be fetched
    // again.
    s.holder.reset();
}

} // namespace marivel

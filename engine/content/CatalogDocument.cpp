/*
 * Turns catalog text into a checked document, answers lookups by name and writes the document back
 * as JSON. Parse lets CatalogSaxReader fill the two vectors, then Reindex maps names to positions,
 * then Validate uses those maps for its checks, so the three steps must keep this order. The maps
 * hold positions rather than pointers and so survive growth of the vectors. Pointers handed out by
 * the Find methods and BundlesFor do not: adding a bundle or entry may move the elements.
 */
#include "engine/content/CatalogDocument.h"

#include "engine/content/CatalogSaxReader.h"
#include "engine/content/ContentPath.h"
#include "engine/content/Sha256.h"
#include "engine/json/SaxScanner.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace engine {

namespace {

using Json = nlohmann::json;

constexpr std::string_view kFormat = "marivel-catalog";
constexpr int kVersion = 1;

// Accepts keys of 1 to 1000 bytes. Brackets are kept out because they select a sub-sprite, so
// "Sheet[3]" can be split without doubt.
bool IsSafeKey(std::string_view key) {
    if (key.empty() || key.size() > 1000) {
        return false;
    }
    for (char c : key) {
        // The cast matters where char is signed: bytes of UTF-8 text from 0x80 up would be
        // negative there and count as control characters.
        if (c == '[' || c == ']' || static_cast<unsigned char>(c) < 0x20) {
            return false;
        }
    }
    return true;
}

} // namespace

// Names go before positions: a sprite named "3" is found by "3" wherever it stands in the list.
const SubSprite* CatalogEntry::FindSubSprite(std::string_view name) const {
    for (const auto& sprite : sprites) {
        if (sprite.name == name) {
            return &sprite;
        }
    }
    size_t index = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
    // The whole text must be a number within range. With two sprites "1" gives the second, while
    // "2", "1a", "-1" and an empty name give nullptr.
    if (error == std::errc() && end == name.data() + name.size() && index < sprites.size()) {
        return &sprites[index];
    }
    return nullptr;
}

std::optional<CatalogDocument> CatalogDocument::Parse(std::string_view text, std::string& error) {
    CatalogDocument document;
    CatalogSaxReader reader(document.bundles_, document.entries_);
    const bool walked = json::SaxParse(text, reader);
    // Finish judges what the whole walk gathered, so it runs only after a walk that succeeded. If
    // the walk failed without the reader giving a reason, the text is reported as not valid JSON.
    if (!walked || !reader.Finish()) {
        error = reader.Error().empty() ? std::string("not valid JSON") : reader.Error();
        return std::nullopt;
    }
    // Validate reads the name maps. Were they still empty, the first bundle would already be
    // refused as listed twice.
    document.Reindex();
    if (!document.Validate(error)) {
        return std::nullopt;
    }
    return document;
}

// ordered_json keeps members in the order written here, so equal documents give equal text. Empty
// lists and a false "streamed" are left out, and Parse reads their absence as the same defaults.
std::string CatalogDocument::ToJson() const {
    nlohmann::ordered_json bundles = nlohmann::ordered_json::array();
    for (const auto& bundle : bundles_) {
        nlohmann::ordered_json item{
            {"name", bundle.name}, {"file", bundle.file}, {"size", bundle.size}, {"sha256", bundle.sha256}};
        if (!bundle.dependencies.empty()) {
            item["dependencies"] = bundle.dependencies;
        }
        bundles.push_back(std::move(item));
    }
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const auto& entry : entries_) {
        nlohmann::ordered_json item{{"key", entry.key},
                                    {"bundle", entry.bundle},
                                    {"path", entry.path},
                                    {"type", std::string(AssetTypeName(entry.type))}};
        if (!entry.labels.empty()) {
            item["labels"] = entry.labels;
        }
        if (entry.streamed) {
            item["streamed"] = true;
        }
        if (!entry.sprites.empty()) {
            nlohmann::ordered_json sprites = nlohmann::ordered_json::array();
            for (const auto& sprite : entry.sprites) {
                sprites.push_back({{"name", sprite.name},
                                   {"x", sprite.x},
                                   {"y", sprite.y},
                                   {"width", sprite.width},
                                   {"height", sprite.height}});
            }
            item["sprites"] = std::move(sprites);
        }
        entries.push_back(std::move(item));
    }
    nlohmann::ordered_json root{
        {"format", kFormat}, {"version", kVersion}, {"bundles", bundles}, {"entries", entries}};
    return root.dump() + "\n";
}

// The map's hash and comparison accept a string_view, so a lookup builds no temporary string.
const CatalogEntry* CatalogDocument::FindEntry(std::string_view key) const {
    auto found = entryIndex_.find(key);
    return found == entryIndex_.end() ? nullptr : &entries_[found->second];
}

const CatalogBundle* CatalogDocument::FindBundle(std::string_view name) const {
    auto found = bundleIndex_.find(name);
    return found == bundleIndex_.end() ? nullptr : &bundles_[found->second];
}

// Walks with an explicit stack. If A needs B and C, and both need D, the result is A, B, D, C: D
// is listed on the way through B and skipped when C brings it up again. An entry naming an unknown
// bundle gives an empty list.
std::vector<const CatalogBundle*> CatalogDocument::BundlesFor(const CatalogEntry& entry) const {
    std::vector<const CatalogBundle*> order;
    std::vector<const CatalogBundle*> stack;
    if (const CatalogBundle* own = FindBundle(entry.bundle)) {
        stack.push_back(own);
    }
    // Validation guarantees no cycles; the visited test keeps shared
    // dependencies to one mention.
    while (!stack.empty()) {
        const CatalogBundle* bundle = stack.back();
        stack.pop_back();
        bool seen = false;
        // Comparing pointers is enough, since FindBundle returns the same element for the same
        // name.
        for (const CatalogBundle* listed : order) {
            seen = seen || listed == bundle;
        }
        if (seen) {
            continue;
        }
        order.push_back(bundle);
        // Pushed in reverse because the stack gives back the last one first: for dependencies B, C
        // the push order is C, B, and B is visited next.
        for (auto it = bundle->dependencies.rbegin(); it != bundle->dependencies.rend(); ++it) {
            if (const CatalogBundle* dependency = FindBundle(*it)) {
                stack.push_back(dependency);
            }
        }
    }
    return order;
}

void CatalogDocument::AddBundle(CatalogBundle bundle) {
    bundles_.push_back(std::move(bundle));
    Reindex();
}

// Indexes just the new entry instead of rebuilding both maps as AddBundle does. Nothing is checked
// here; a repeated key leaves the map unchanged and is reported by Validate.
void CatalogDocument::AddEntry(CatalogEntry entry) {
    entries_.push_back(std::move(entry));
    entryIndex_.emplace(entries_.back().key, entries_.size() - 1);
}

// emplace keeps the first position of a repeated name. Both duplicate checks in Validate rely on
// this, so overwriting with the later position would break them.
void CatalogDocument::Reindex() {
    entryIndex_.clear();
    bundleIndex_.clear();
    entryIndex_.reserve(entries_.size());
    for (size_t i = 0; i < entries_.size(); ++i) {
        entryIndex_.emplace(entries_[i].key, i);
    }
    for (size_t i = 0; i < bundles_.size(); ++i) {
        bundleIndex_.emplace(bundles_[i].name, i);
    }
}

// Stops at the first problem and describes it in `error`. Bundles come first because the
// dependency and entry checks look names up among them.
bool CatalogDocument::Validate(std::string& error) const {
    // The name index is already built (Reindex): it answers "is there such a bundle" and gives
    // each bundle its position, so the checks below need no sets of their own.
    auto indexOf = [&](const std::string& name) -> std::optional<size_t> {
        auto found = bundleIndex_.find(name);
        return found == bundleIndex_.end() ? std::nullopt : std::optional<size_t>(found->second);
    };
    for (size_t i = 0; i < bundles_.size(); ++i) {
        const CatalogBundle& bundle = bundles_[i];
        if (!ContentPath::IsSafeName(bundle.name) || !ContentPath::IsSafeName(bundle.file)) {
            error = "bundle \"" + bundle.name + "\" has an unsafe name or file \"" + bundle.file + "\"";
            return false;
        }
        // With "ui" at positions 0 and 2 the map holds 0, so the test passes for the first and
        // fails at i = 2.
        if (indexOf(bundle.name) != i) {
            error = "bundle \"" + bundle.name + "\" is listed twice";
            return false;
        }
        if (bundle.size < 0 || !Sha256::IsHexDigest(bundle.sha256)) {
            error = "bundle \"" + bundle.name + "\" has a bad size or sha256";
            return false;
        }
    }
    // Dependencies are resolved to positions once, so the cycle check below works on numbers
    // alone.
    std::vector<std::vector<size_t>> dependsOn(bundles_.size());
    for (size_t i = 0; i < bundles_.size(); ++i) {
        for (const auto& dependency : bundles_[i].dependencies) {
            auto index = indexOf(dependency);
            if (!index) {
                error =
                    "bundle \"" + bundles_[i].name + "\" depends on unknown bundle \"" + dependency + "\"";
                return false;
            }
            dependsOn[i].push_back(*index);
        }
    }
    // Cycle check: colour every bundle, white 0, on the path 1, done 2.
    std::vector<int> colour(bundles_.size(), 0);
    for (size_t start = 0; start < bundles_.size(); ++start) {
        if (colour[start] == 2) {
            continue;
        }
        // Each element pairs a bundle with the next of its dependencies to look at. Keeping the
        // path in a vector instead of recursing means a long chain does not use up the call stack.
        std::vector<std::pair<size_t, size_t>> path{{start, 0}};
        colour[start] = 1;
        while (!path.empty()) {
            auto& [bundle, next] = path.back();
            if (next == dependsOn[bundle].size()) {
                colour[bundle] = 2;
                path.pop_back();
                continue;
            }
            // `next` moves on before emplace_back below, which may reallocate `path` and leave
            // `bundle` and `next` dangling.
            const size_t dependency = dependsOn[bundle][next++];
            int& state = colour[dependency];
            // Meeting a bundle still on the path closes a loop. For a needs b, b needs a: a and b
            // are set to 1, then b leads back to a, and a is named in the error. A bundle listing
            // itself ends the same way, while a shared dependency already at 2 is passed over.
            if (state == 1) {
                error = "bundle \"" + bundles_[dependency].name + "\" depends on itself";
                return false;
            }
            if (state == 0) {
                state = 1;
                path.emplace_back(dependency, 0);
            }
        }
    }
    // A repeated key adds no second element to the map, so the sizes differ exactly when there is
    // a duplicate.
    if (entryIndex_.size() != entries_.size()) {
        error = "a key is listed twice";
        return false;
    }
    for (const auto& entry : entries_) {
        if (!IsSafeKey(entry.key)) {
            error = "bad key \"" + entry.key + "\"";
            return false;
        }
        if (!bundleIndex_.contains(entry.bundle)) {
            error = "key \"" + entry.key + "\" names unknown bundle \"" + entry.bundle + "\"";
            return false;
        }
        if (!ContentPath::IsSafeRelativePath(entry.path)) {
            error = "key \"" + entry.key + "\" has an unsafe path \"" + entry.path + "\"";
            return false;
        }
        for (const auto& sprite : entry.sprites) {
            // Empty rectangles are refused too. Whether a rectangle fits its image cannot be
            // tested here, as the catalog does not record the image size.
            if (sprite.width <= 0 || sprite.height <= 0 || sprite.x < 0 || sprite.y < 0) {
                error = "sprite \"" + sprite.name + "\" of \"" + entry.key + "\" has a bad rectangle";
                return false;
            }
        }
    }
    return true;
}

} // namespace engine

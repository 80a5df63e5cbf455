/*
 * Components copy their tables of names and layout variants into one process-wide registry as they
 * wake, and objects are then built from it by name. A build finds the name, picks the variant for
 * the current layout, resolves that variant's template and instantiates it. Resolved templates are
 * kept in a second process-wide map. A component's table must be filled before it wakes, because
 * later changes to it do not reach the registry.
 */
#include "core/prefabs/PrefabCacher.h"

#include "core/LocalizationManager.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/Log.h"
#include "engine/templates/ResourceStore.h"
#include "engine/templates/Template.h"

#include <map>

namespace marivel {

namespace {

// The key is the variant's template name and not the registry name, so two registry names that
// point to the same template share one entry.
std::map<std::string, std::shared_ptr<const engine::Template>>& ResolvedTemplates() {
    static std::map<std::string, std::shared_ptr<const engine::Template>> templates;
    return templates;
}

} // namespace

PrefabCacher::Table& PrefabCacher::_PrefabsAvailable() {
    static Table registry;
    return registry;
}

// Both maps must go together: clearing only the registry would let a later test receive templates
// read by an earlier one.
void PrefabCacher::ResetForTests() {
    _PrefabsAvailable() = Table{};
    ResolvedTemplates().clear();
}

// Replaces whatever table the component had. The entries arrive by value, so their strings and
// variants can be moved out.
void PrefabCacher::SetPrefabs(std::vector<PrefabEntry> entries) {
    _prefabs = Table{};
    for (auto& entry : entries) {
        PrefabUILayoutOptions options;
        for (auto& variant : entry.variants) {
            options._prefabsByUILayoutType.AppendRaw(variant.layout, std::move(variant.templateName));
        }
        _prefabs.AppendRaw(std::move(entry.name), std::move(options));
    }
}

// The pairs are passed on by const reference, so `_prefabs` keeps its own content after
// registration.
void PrefabCacher::Awake() {
    auto& registry = _PrefabsAvailable();
    for (const auto& pair : _prefabs.Pairs()) {
        registry.Add(pair.key, pair.value); // a present name keeps its first registration
    }
}

std::shared_ptr<const engine::Template> PrefabCacher::LoadTemplate(const std::string& name) {
    auto& store = engine::ResourceStore::Shared();
    if (store.HasTemplate(name)) {
        return store.LoadTemplate(name);
    }
    auto& catalog = engine::ContentCatalog::Instance();
    if (!catalog.HasKey(name, engine::AssetType::Template)) {
        engine::Log::Error("No template called " + name + " exists");
        return nullptr;
    }
    auto handle = catalog.LoadTemplate(name);
    std::shared_ptr<const engine::Template> result;
    // Waiting here lets the function return a finished template, at the price of blocking the
    // caller until the load ends.
    if (handle->WaitForCompletion()) {
        auto made = engine::Template::FromJson(handle->Json(), name);
        if (made.Ok()) {
            result = made.value();
        } else {
            engine::Log::Error(made.error());
        }
    } else {
        engine::Log::Error("The template " + name + " could not be loaded: " + handle->Error());
    }
    // Every branch that follows the load meets here, so the handle is given back after a success,
    // a failed load or unreadable JSON alike. The returns further up leave before a handle exists.
    catalog.Release(handle);
    return result;
}

std::shared_ptr<const engine::Template> PrefabCacher::Resolve(const std::string& name) {
    auto& resolved = ResolvedTemplates();
    if (auto found = resolved.find(name); found != resolved.end()) {
        return found->second;
    }
    auto result = LoadTemplate(name);
    // Only successes are stored, so a template that failed to load is tried again at the next
    // request.
    if (result) {
        resolved[name] = result;
    }
    return result;
}

engine::GameObject* PrefabCacher::Instantiate(const std::string& name, engine::GameObject* parent) {
    auto& registry = _PrefabsAvailable();
    if (!registry.Exists(name)) {
        engine::Log::Error("No loaded prefab called \"" + name + "\" found.");
        return nullptr;
    }
    // If the name "SettingsWindow" has a RightToLeft variant "SettingsWindowRtl", a right-to-left
    // layout resolves "SettingsWindowRtl". The layout is read at each call, so a change affects
    // later instances and not existing ones.
    const auto& variant = registry.Get(name).GetPrefabByLayoutType(LocalizationManager::GetUILayoutType());
    auto tmpl = Resolve(variant.name);
    return tmpl ? tmpl->Instantiate(parent) : nullptr;
}

} // namespace marivel

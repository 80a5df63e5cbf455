#pragma once

#include "core/SerializableDictionary.h"
#include "core/prefabs/PrefabUILayoutOptions.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {
class Template;
}

namespace marivel {

// The process-wide registry of UI templates by name. Each PrefabCacher component contributes
// its table when it is created; the first registration of a name wins and nothing is ever
// removed, so names stay usable after their component or scene is gone.
class PrefabCacher : public engine::Component {
public:
    using Table = SerializableDictionary<std::string, PrefabUILayoutOptions>;

    // This component's contribution, in table order.
    Table _prefabs;

    // The registry (created empty at first use, never emptied while the app runs).
    static Table& _PrefabsAvailable();
    // Empties the registry and the resolved templates (tests).
    static void ResetForTests();

    // Builds the variant of `name` for the current layout direction (else its `Any` variant)
    // under `parentTransform` (the scene root when null), keeping the template's local
    // transform, and returns the first T on the new root. A name not in the registry is
    // logged and gives null; a name without a usable variant raises KeyNotFoundError.
    // T may be engine::Transform.
    template <class T>
    static T* CreateInstance(const std::string& name, engine::Transform* parentTransform = nullptr) {
        engine::GameObject* root =
            Instantiate(name, parentTransform ? &parentTransform->gameObject() : nullptr);
        if (!root) {
            return nullptr;
        }
        if constexpr (std::is_same_v<T, engine::Transform>) {
            return &root->transform();
        } else {
            return root->GetComponent<T>();
        }
    }

    // A template by name, read anew at each call: a built-in resource first, then a catalog
    // template. Null, with the reason logged, when neither has it or it does not read.
    static std::shared_ptr<const engine::Template> LoadTemplate(const std::string& name);

    // Template data: the table as a list of names with their variants.
    void SetPrefabs(std::vector<PrefabEntry> entries);

    std::string TypeName() const override { return "PrefabCacher"; }

protected:
    void Awake() override;

private:
    static engine::GameObject* Instantiate(const std::string& name, engine::GameObject* parent);
    // `LoadTemplate` once per name: later calls answer the template read first.
    static std::shared_ptr<const engine::Template> Resolve(const std::string& name);
};

} // namespace marivel

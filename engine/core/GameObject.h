#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;

// A node of the scene tree: name, tag, active flag, transform, children in
// sibling order and components. Created with GameObject::Create; removed with
// Destroy (end of frame) or DestroyImmediate. A destroyed object's memory stays
// valid until the end of the frame, so pointers held across a callback are safe.
class GameObject final : public Object {
public:
    // Creates an object in the active scene, under `parent` when given.
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    GameObject* root();
    std::size_t childCount() const { return children_.size(); }
    GameObject* GetChild(std::size_t index) const;
    std::vector<GameObject*> children() const;
    // Moves under `parent` (nullptr: a root of this object's scene). With
    // `worldPositionStays` the world position, rotation and scale are kept.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    bool IsChildOf(const GameObject* ancestor) const;
    // A descendant by "/"-separated relative path of names ("Panel/Title"), active or not.
    GameObject* FindChild(std::string_view path) const;
    // "Root/Panel/Title".
    std::string Path() const;

    // Components.
    template <class T, class... Args> T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    // Adds an already constructed component (the template registry builds them by name).
    Component* AddComponent(std::unique_ptr<Component> component);
    template <class T> T* GetComponent() const {
        for (auto& c : components_) {
            if (c->IsAlive()) {
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    return t;
                }
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_) {
            if (c->IsAlive()) {
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    out.push_back(t);
                }
            }
        }
        return out;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_) {
            if (auto* t = GetComponent<T>()) {
                return t;
            }
        }
        for (auto& child : children_) {
            if (!child->IsAlive()) {
                continue;
            }
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T> T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o; o = o->parent_) {
            if (includeInactive || o->activeInHierarchy_) {
                if (auto* t = o->GetComponent<T>()) {
                    return t;
                }
            }
        }
        return nullptr;
    }
    std::vector<Component*> AllComponents() const;

    // Scene-wide look-ups over every loaded scene (the surviving objects included).
    // By name or by "/"-separated path from a root; active objects only.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    template <class T> static T* FindObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        ForEachObject(includeInactive, [&](GameObject& o) {
            if (!found) {
                found = o.GetComponent<T>();
            }
            return found == nullptr;
        });
        return found;
    }
    template <class T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        ForEachObject(includeInactive, [&](GameObject& o) {
            for (auto* t : o.GetComponents<T>()) {
                out.push_back(t);
            }
            return true;
        });
        return out;
    }
    // Visits objects in hierarchy order until the visitor returns false.
    static void ForEachObject(bool includeInactive, const std::function<bool(GameObject&)>& visit);

private:
    friend class Lifecycle;
    friend class Scene;
    friend class SceneManager;
    friend void DontDestroyOnLoad(GameObject* object);

    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    std::unique_ptr<GameObject> DetachFromOwner();
    void SetSceneRecursive(Scene* scene);
    bool VisitTree(bool includeInactive, const std::function<bool(GameObject&)>& visit);
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (includeInactive || activeInHierarchy_) {
            for (auto* t : GetComponents<T>()) {
                out.push_back(t);
            }
        }
        for (auto& child : children_) {
            if (child->IsAlive()) {
                child->CollectInChildren(out, includeInactive);
            }
        }
    }

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyRequested_ = false;
    Transform transform_;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T> T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

// Destroys an object or component at the end of the current frame (or after
// `delaySeconds` of scaled time). Children go with their parent.
void Destroy(Object* target, float delaySeconds = 0);
// Destroys at once: OnDisable and OnDestroy run before this returns.
void DestroyImmediate(Object* target);
// Keeps a root object (and its tree) across scene loads.
void DontDestroyOnLoad(GameObject* object);

} // namespace engine

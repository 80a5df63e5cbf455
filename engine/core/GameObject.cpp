/*
 * Builds, searches and rearranges the tree of game objects. An object is owned by one list, its
 * parent's children_ or, without a parent, its scene's roots_, while parent_ and scene_ only point
 * back. A move therefore takes the owning pointer out of one list and pushes it into another.
 * Whether an object is active is worked out here, and Lifecycle carries out the change. Dead
 * objects can still sit in the lists, so look-ups test IsAlive.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    // A dead parent counts as none: the object then becomes a root of the active scene.
    if (parent && parent->IsAlive()) {
        raw->scene_ = parent->scene_;
        raw->parent_ = parent;
        // Set directly, without Lifecycle, because no component has been attached yet; Attach
        // reads this flag to decide whether a new one wakes at once.
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(object));
    } else {
        Scene& scene = SceneManager::GetActiveScene();
        raw->scene_ = &scene;
        raw->activeInHierarchy_ = true;
        scene.roots_.push_back(std::move(object));
    }
    return raw;
}

void GameObject::SetActive(bool active) {
    if (!IsAlive()) {
        return;
    }
    // Kept even when an inactive parent means nothing changes now. A child set active under such a
    // parent stays inactive in the hierarchy, and SetParent uses the flag when the child moves
    // under an active one.
    activeSelf_ = active;
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    bool now = parentActive && active;
    if (now == activeInHierarchy_) {
        return;
    }
    if (now) {
        Lifecycle::Activate(*this);
    } else {
        Lifecycle::Deactivate(*this);
    }
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_) {
        o = o->parent_;
    }
    return o;
}

GameObject* GameObject::GetChild(std::size_t index) const {
    std::size_t seen = 0;
    for (auto& child : children_) {
        // Dead children take no index: in a list of dead, A, B, index 0 gives A and index 1 gives
        // B.
        if (!child->IsAlive()) {
            continue;
        }
        if (seen++ == index) {
            return child.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::children() const {
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (auto& child : children_) {
        if (child->IsAlive()) {
            out.push_back(child.get());
        }
    }
    return out;
}

// The walk starts at the object itself, so an object counts as its own child, which SetParent
// relies on to refuse such a move. A null ancestor gives false.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (o == ancestor) {
            return true;
        }
    }
    return false;
}

// Hands ownership to the caller, and dropping the result destroys the object. The list is found
// through parent_ and scene_, so call this before changing either; both keep their old values.
// Null means the object was not in that list.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    if (it == list.end()) {
        return nullptr;
    }
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    return self;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (!IsAlive() || parent == parent_) {
        return;
    }
    // A cycle would leave the subtree owning itself and make upward walks such as root() run
    // forever.
    if (parent && (!parent->IsAlive() || parent->IsChildOf(this))) {
        Log::Error("GameObject '" + name_ + "' cannot be moved under itself or one of its children");
        return;
    }
    // Read before the move, so that they describe where the object stood under its old parent.
    Vec3 worldPos = transform_.position();
    Vec3 worldEuler = transform_.eulerAngles();
    Vec3 worldScale = transform_.lossyScale();

    std::unique_ptr<GameObject> self = DetachFromOwner();
    if (!self) {
        return;
    }
    parent_ = parent;
    NoteTreeChange();
    if (parent) {
        if (parent->scene_ != scene_) {
            SetSceneRecursive(parent->scene_);
        }
        parent->children_.push_back(std::move(self));
    } else {
        // Without a parent the object becomes a root of the scene it is already in, which need not
        // be the active one.
        scene_->roots_.push_back(std::move(self));
    }

    if (worldPositionStays) {
        transform_.setPosition(worldPos);
        transform_.setEulerAngles(worldEuler);
        Vec3 parentScale = parent ? parent->transform().lossyScale() : Vec3::One();
        // World scale 6 under a parent scale of 2 gives local scale 3. On an axis where the
        // parent's scale is 0 the world value is used as it is, which avoids the division.
        auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
        transform_.setLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                                  safeDiv(worldScale.z, parentScale.z)});
    }

    // Comes last, so that code run by the activation change finds the object already in its new
    // place.
    bool now = (parent ? parent->activeInHierarchy_ : true) && activeSelf_;
    if (now != activeInHierarchy_) {
        if (now) {
            Lifecycle::Activate(*this);
        } else {
            Lifecycle::Deactivate(*this);
        }
    }
}

int GameObject::GetSiblingIndex() const {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int index = 0;
    for (auto& p : list) {
        if (p.get() == this) {
            return index;
        }
        if (p->IsAlive()) {
            ++index;
        }
    }
    // Reached when the owning list does not hold the object.
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    if (it == list.end()) {
        return;
    }
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    // The index applies to the list without the object: in A, B, C, moving A to 1 gives B, A, C.
    // Moving it to 2 meets the shortened size of 2 and appends, giving B, C, A. A negative index
    // also appends.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        list.push_back(std::move(self));
    } else {
        list.insert(list.begin() + index, std::move(self));
    }
}

// Follows the path one name at a time, inactive children included. An empty path returns the
// object itself, which Find uses for a path that names only a root.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Skips doubled, leading and trailing slashes, so "arm//hand" finds the same child as
        // "arm/hand".
        if (part.empty()) {
            continue;
        }
        const GameObject* next = nullptr;
        for (auto& child : current->children_) {
            if (child->IsAlive() && child->name_ == part) {
                // The first living match is final: if the rest of the path fails below it, a later
                // sibling of the same name is not tried.
                next = child.get();
                break;
            }
        }
        current = next;
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (GameObject* p = parent_; p; p = p->parent_) {
        path = p->name_ + "/" + path;
    }
    return path;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    // Taken before the move, which empties the unique_ptr.
    Component* raw = component.get();
    Attach(std::move(component));
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Must precede AwakeAndEnable, so that the component's hooks can reach their object. The
    // reference c stays valid, since the move passes on the pointer and leaves the component where
    // it is.
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    NoteTreeChange();
    if (activeInHierarchy_) {
        Lifecycle::AwakeAndEnable(c);
    }
}

std::vector<Component*> GameObject::AllComponents() const {
    std::vector<Component*> out;
    out.reserve(components_.size());
    for (auto& c : components_) {
        if (c->IsAlive()) {
            out.push_back(c.get());
        }
    }
    return out;
}

bool GameObject::VisitTree(bool includeInactive, const std::function<bool(GameObject&)>& visit) {
    if (!IsAlive() || (!includeInactive && !activeInHierarchy_)) {
        // True means "go on": a skipped subtree must not end the walk over its siblings. Only a
        // visitor's false travels up and stops everything.
        return true;
    }
    if (!visit(*this)) {
        return false;
    }
    // Goes by index and reads the size anew each time, because a visitor may add children and so
    // reallocate the list.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (!children_[i]->VisitTree(includeInactive, visit)) {
            return false;
        }
    }
    return true;
}

void GameObject::ForEachObject(bool includeInactive, const std::function<bool(GameObject&)>& visit) {
    // The active scene comes first, so a search that stops at its first hit prefers it to the
    // persistent scene.
    for (Scene* scene : {&SceneManager::GetActiveScene(), &SceneManager::PersistentScene()}) {
        for (std::size_t i = 0; i < scene->roots_.size(); ++i) {
            if (!scene->roots_[i]->VisitTree(includeInactive, visit)) {
                return;
            }
        }
    }
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    GameObject* found = nullptr;
    if (nameOrPath.find('/') != std::string_view::npos) {
        std::string_view path = nameOrPath;
        // "/a/b" and "a/b" search alike: root "a", then "b" below it. "/a" leaves an empty rest
        // and so matches roots only, whereas plain "a" is looked up at any depth.
        if (path.front() == '/') {
            path.remove_prefix(1);
        }
        auto slash = path.find('/');
        std::string_view rootName = path.substr(0, slash);
        std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        for (Scene* scene : {&SceneManager::GetActiveScene(), &SceneManager::PersistentScene()}) {
            for (auto& root : scene->roots_) {
                if (root->IsAlive() && root->name_ == rootName) {
                    GameObject* candidate = root->FindChild(rest);
                    // An inactive match does not end the search; another root of the same name may
                    // still lead to an active object.
                    if (candidate && candidate->activeInHierarchy_) {
                        return candidate;
                    }
                }
            }
        }
        return nullptr;
    }
    ForEachObject(false, [&](GameObject& o) {
        if (o.name_ == nameOrPath) {
            found = &o;
        }
        // False once something is found, which stops the walk at the first match.
        return found == nullptr;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    ForEachObject(false, [&](GameObject& o) {
        if (o.tag_ == tag) {
            found = &o;
        }
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    ForEachObject(false, [&](GameObject& o) {
        if (o.tag_ == tag) {
            out.push_back(&o);
        }
        return true;
    });
    return out;
}

void Destroy(Object* target, float delaySeconds) {
    Lifecycle::DestroyLater(target, delaySeconds);
}

void DestroyImmediate(Object* target) {
    Lifecycle::DestroyImmediate(target);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object || !object->IsAlive()) {
        return;
    }
    // The whole tree moves, so passing a child also keeps its root and everything else under that
    // root.
    GameObject* root = object->root();
    Scene& persistent = SceneManager::PersistentScene();
    if (root->scene() == &persistent) {
        return;
    }
    // Has to run before SetSceneRecursive, because a root finds its owning list through scene_.
    std::unique_ptr<GameObject> owned = root->DetachFromOwner();
    if (!owned) {
        return;
    }
    root->SetSceneRecursive(&persistent);
    persistent.roots_.push_back(std::move(owned));
}

// Changes only the back pointers of the subtree; moving the object between owning lists is left to
// the caller.
void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) {
        child->SetSceneRecursive(scene);
    }
}

} // namespace engine

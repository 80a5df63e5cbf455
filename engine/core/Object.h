#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

// Shared between an object and every handle to it; outlives the object, so
// a handle can always ask whether its target still exists.
struct LifeToken {
    bool alive = true;
};

// Raised when code goes through a handle whose object was destroyed.
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Base of scene objects and components. Whether the object is alive is kept in the object, so
// asking costs no pointer chase; the token handles share is made only when the first handle asks
// for it (most objects of a built tree never get one).
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsAlive() const { return alive_; }
    const std::shared_ptr<LifeToken>& Life() const {
        if (!life_) {
            life_ = std::make_shared<LifeToken>(LifeToken{alive_});
        }
        return life_;
    }
    std::int64_t GetInstanceID() const { return instanceId_; }

    // Changes whenever an object or component is destroyed, a component is added or removed, or
    // an object gets a new parent: everything a look-up up the tree can see. A cache of such a
    // look-up stays right while this stays the same.
    static std::uint64_t TreeVersion() { return treeVersion_; }

protected:
    void MarkDestroyed() {
        alive_ = false;
        if (life_) {
            life_->alive = false;
        }
        NoteTreeChange();
    }
    static void NoteTreeChange() { ++treeVersion_; }

private:
    mutable std::shared_ptr<LifeToken> life_;
    std::int64_t instanceId_;
    bool alive_ = true;
    static inline std::uint64_t treeVersion_ = 1;
};

// A handle to a GameObject or Component. It tests as absent (false, null)
// once its target is destroyed, even while the target's memory still exists.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), life_(target ? target->Life() : nullptr) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : ptr_(other.Raw()), life_(other.Token()) {}

    T* Get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

    // The pointer whether or not the target is alive (for identity, never for use).
    T* Raw() const { return ptr_; }
    const std::shared_ptr<LifeToken>& Token() const { return life_; }

    template <class U> Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

private:
    T* Checked() const {
        T* target = Get();
        if (!target) {
            throw MissingReferenceError(ptr_ ? "The object of this reference has been destroyed"
                                             : "The reference is not set to an object");
        }
        return target;
    }

    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

} // namespace engine

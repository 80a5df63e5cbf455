#pragma once

#include "core/registry/LinkRegistry.h"

#include <memory>
#include <utility>

namespace marivel {

// How a lower layer reaches a service of a layer above it without including it.
//
// The lower layer declares an interface `I` with a static `MakeNotBuilt()` that returns the
// stand-in used until the upper layer installs the real service: the stand-in records each
// call through `NotBuilt::Record` and never pretends a result it cannot know. The upper
// layer's registrar calls `Link<I>::Use(...)`; callers always go through `Link<I>::Get()`.
// `LinkRegistry::ResetAll()` puts every link back to its not-built form (test fixtures).
//
//     // core/map/IStoryPopups.h (lower layer)
//     struct IStoryPopups {
//         virtual ~IStoryPopups() = default;
//         virtual void OpenStandalone(int storyId) = 0;
//         static std::shared_ptr<IStoryPopups> MakeNotBuilt();
//     };
//     // map/MapRegistrar.cpp (upper layer)
//     Link<IStoryPopups>::Use(std::make_shared<MapStoryPopups>());
//     // anywhere in core/
//     Link<IStoryPopups>::Get().OpenStandalone(3);
template <class I> class Link {
public:
    static I& Get() {
        auto& slot = Slot();
        if (!slot) {
            slot = I::MakeNotBuilt();
        }
        return *slot;
    }
    // The installed service, shared so a caller can keep it alive across a re-install.
    static std::shared_ptr<I> Shared() {
        Get();
        return Slot();
    }
    static void Use(std::shared_ptr<I> service) { Slot() = std::move(service); }
    // Back to the not-built form.
    static void Reset() { Slot().reset(); }
    // Whether a real service (anything but the not-built form made by Get) is installed.
    static bool IsInstalled() { return Slot() && !Slot()->IsNotBuilt(); }

private:
    static std::shared_ptr<I>& Slot() {
        static std::shared_ptr<I> slot;
        static bool registered = (LinkRegistry::Add([] { Link<I>::Reset(); }), true);
        (void)registered;
        return slot;
    }
};

// Base of every link interface: the not-built stand-ins answer true.
struct LinkInterface {
    virtual ~LinkInterface() = default;
    virtual bool IsNotBuilt() const { return false; }
};

} // namespace marivel

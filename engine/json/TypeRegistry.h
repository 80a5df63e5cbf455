#pragma once

#include "engine/json/Context.h"
#include "engine/json/Scalars.h"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine::json {

// The derived record types that may stand where a `Base` pointer is declared, each with the
// type tag written in its leading "$type" member. Filled once at start-up with RegisterType
// (engine/json/Json.h); read from any thread.
template <class Base> class TypeRegistry {
public:
    struct Entry {
        std::string tag;
        std::type_index type;
        std::function<std::unique_ptr<Base>()> create;
        std::function<void(const Base&, Json&, WriteContext&)> writeMembers;
        std::function<bool(Base&, const Json&, ReadContext&)> readMembers;
    };

    // False (and nothing changes) when the tag or the type is registered already.
    static bool Add(Entry entry) {
        State& state = Get();
        std::lock_guard lock(state.mutex);
        for (const Entry& existing : state.entries) {
            if (existing.tag == entry.tag || existing.type == entry.type) {
                return false;
            }
        }
        state.entries.push_back(std::move(entry));
        return true;
    }

    static const Entry* FindByType(std::type_index type) {
        State& state = Get();
        std::lock_guard lock(state.mutex);
        for (const Entry& entry : state.entries) {
            if (entry.type == type) {
                return &entry;
            }
        }
        return nullptr;
    }

    static const Entry* FindByTag(std::string_view tag) {
        State& state = Get();
        std::lock_guard lock(state.mutex);
        for (const Entry& entry : state.entries) {
            if (entry.tag == tag) {
                return &entry;
            }
        }
        return nullptr;
    }

private:
    struct State {
        std::mutex mutex;
        std::deque<Entry> entries; // a deque keeps entry addresses stable as it grows
    };
    static State& Get() {
        static State state;
        return state;
    }
};

} // namespace engine::json

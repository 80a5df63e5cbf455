#pragma once

// The member list of a record. A record type lists its JSON members once, in the order they
// are written, in a static Describe:
//
//     struct AchievementProgress {
//         std::string id;
//         int stars = 0;
//         int progress = 0;
//         const Achievement* linked = nullptr; // not part of the JSON form: simply not listed
//
//         static void Describe(engine::json::Fields<AchievementProgress>& f) {
//             f.Field("id", &AchievementProgress::id);
//             f.Field("levels_complete", &AchievementProgress::stars); // written under another name
//             f.Field("count", &AchievementProgress::progress);
//         }
//     };
//
// The first argument is the JSON name. Options chain after Field: EnumAsName(), NotWritten(),
// NotRead(). A derived record starts with f.Base<BaseRecord>() to take over the base's members.

#include "engine/json/Codec.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::json {

template <class T> struct Member {
    std::string name;
    FieldOptions options;
    std::function<void(const T&, Json&, const FieldOptions&, WriteContext&)> write;
    std::function<bool(T&, const Json&, const FieldOptions&, ReadContext&)> read;
};

template <class T> class Fields {
public:
    // Chainable options of the member just added.
    class Options {
    public:
        Options(std::vector<Member<T>>& members, std::size_t index) : members_(members), index_(index) {}
        // Enumerations in this member are written by name instead of by number.
        Options& EnumAsName() {
            Get().enumAsName = true;
            return *this;
        }
        // Read but never written.
        Options& NotWritten() {
            Get().write = false;
            return *this;
        }
        // Written but ignored when reading.
        Options& NotRead() {
            Get().read = false;
            return *this;
        }

    private:
        FieldOptions& Get() { return members_[index_].options; }
        std::vector<Member<T>>& members_;
        std::size_t index_;
    };

    // A data member of T (or of one of its bases).
    template <class C, class M>
    requires std::is_base_of_v<C, T> Options Field(std::string_view jsonName, M C::*member) {
        Member<T> entry;
        entry.name = std::string(jsonName);
        entry.write = [member](const T& object, Json& out, const FieldOptions& options, WriteContext& ctx) {
            WriteValue(object.*member, out, options, ctx);
        };
        entry.read = [member](T& object, const Json& in, const FieldOptions& options, ReadContext& ctx) {
            return ReadValue(object.*member, in, options, ctx);
        };
        return Add(std::move(entry));
    }

    // A computed member: `get(const T&)` gives the value to write, `set(T&, value)` takes the value
    // read. The setter only sees values that were present and not a `null` the type cannot hold.
    template <class Get, class Set> Options Property(std::string_view jsonName, Get get, Set set) {
        using V = std::decay_t<std::invoke_result_t<Get&, const T&>>;
        Member<T> entry;
        entry.name = std::string(jsonName);
        entry.write = [get](const T& object, Json& out, const FieldOptions& options, WriteContext& ctx) {
            WriteValue<V>(get(object), out, options, ctx);
        };
        entry.read = [get, set](T& object, const Json& in, const FieldOptions& options, ReadContext& ctx) {
            V value = get(object);
            if (!ReadValue(value, in, options, ctx)) {
                return false;
            }
            set(object, std::move(value));
            return true;
        };
        return Add(std::move(entry));
    }

    // A computed member that is written only.
    template <class Get> Options Property(std::string_view jsonName, Get get) {
        return Property(jsonName, get, [](T&, auto&&) {}).NotRead();
    }

    // Every member of the record B (a base of T), at this point of the list.
    template <Record B>
    requires std::is_base_of_v<B, T>
    void Base();

    std::vector<Member<T>> Take() && { return std::move(members_); }

private:
    Options Add(Member<T> entry) {
        members_.push_back(std::move(entry));
        return Options(members_, members_.size() - 1);
    }

    std::vector<Member<T>> members_;
};

// The member list of T, built once from T::Describe.
template <Record T> const std::vector<Member<T>>& MembersOf() {
    static const std::vector<Member<T>> members = [] {
        Fields<T> fields;
        T::Describe(fields);
        return std::move(fields).Take();
    }();
    return members;
}

template <class T> template <Record B>
requires std::is_base_of_v<B, T>
void Fields<T>::Base() {
    for (const Member<B>& base : MembersOf<B>()) {
        Member<T> entry;
        entry.name = base.name;
        entry.options = base.options;
        entry.write = [&base](const T& object, Json& out, const FieldOptions& options, WriteContext& ctx) {
            base.write(object, out, options, ctx);
        };
        entry.read = [&base](T& object, const Json& in, const FieldOptions& options, ReadContext& ctx) {
            return base.read(object, in, options, ctx);
        };
        members_.push_back(std::move(entry));
    }
}

template <Record T> void WriteMembers(const T& value, Json& out, WriteContext& ctx) {
    for (const Member<T>& member : MembersOf<T>()) {
        if (!member.options.write || ctx.Skips(member.name)) {
            continue;
        }
        PathScope scope(ctx.path, member.name);
        Json item;
        member.write(value, item, member.options, ctx);
        out[member.name] = std::move(item);
    }
}

// Each member of the object goes to the record member of exactly that name, else to the one whose
// name matches without regard to letter case; members the record does not have are skipped and
// record members missing from the object keep their values.
template <Record T> bool ReadMembers(T& value, const Json& in, ReadContext& ctx) {
    const auto& members = MembersOf<T>();
    for (auto it = in.begin(); it != in.end(); ++it) {
        const std::string& key = it.key();
        const Member<T>* match = nullptr;
        for (const Member<T>& member : members) {
            if (member.name == key) {
                match = &member;
                break;
            }
        }
        if (match == nullptr) {
            for (const Member<T>& member : members) {
                if (EqualsIgnoreCase(member.name, key)) {
                    match = &member;
                    break;
                }
            }
        }
        if (match == nullptr || !match->options.read) {
            continue;
        }
        PathScope scope(ctx.path, key);
        if (!match->read(value, it.value(), match->options, ctx)) {
            return false;
        }
    }
    return true;
}

} // namespace engine::json

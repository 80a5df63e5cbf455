/*
 * Converts between C++ values and JSON trees, with the Codec chosen from the value's type at
 * compile time. WriteValue and ReadValue are the way in, and the codecs of lists, maps, optionals
 * and pointers call them again for what they hold, so nested types are handled by recursion.
 * Records are passed on to WriteMembers and ReadMembers. The context handed down carries the path
 * and the first error; a failed read returns false to its caller, while a write returns nothing
 * and carries on.
 */
#pragma once

// Conversions between C++ values and JSON values. One `Codec<V>` per supported type; records
// (types with a static Describe) are handled through their member lists (engine/json/Fields.h).
// App code does not use this header directly: include engine/json/Json.h.

#include "engine/json/Context.h"
#include "engine/json/DateTime.h"
#include "engine/json/EnumNames.h"
#include "engine/json/Scalars.h"
#include "engine/json/TypeRegistry.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine::json {

// Per-member options, set in a record's Describe.
struct FieldOptions {
    bool enumAsName = false; // enumerations (also inside lists and optionals) written by name
    bool write = true;       // false: never written
    bool read = true;        // false: ignored when reading
};

// Declaring the name is enough here, because the concept below only uses a reference to it.
template <class T> class Fields;

// A record is a type with `static void Describe(engine::json::Fields<T>&)`.
template <class T>
concept Record = requires(Fields<T>& fields) {
    T::Describe(fields);
};

template <Record T> void WriteMembers(const T& value, Json& out, WriteContext& ctx);
template <Record T> bool ReadMembers(T& value, const Json& in, ReadContext& ctx);

template <class V> struct Codec; // no definition: an unsupported member type fails to compile here

template <class V>
void WriteValue(const V& value, Json& out, const FieldOptions& options, WriteContext& ctx) {
    Codec<V>::Write(value, out, options, ctx);
}

// `null` leaves a value that cannot be null (a number, a text, a list, a record) at its default.
template <class V> bool ReadValue(V& value, const Json& in, const FieldOptions& options, ReadContext& ctx) {
    // Nullable codecs must see the null themselves: it resets an optional or a pointer, and a Json
    // member stores it. For the others it counts as success without a change, so an int member
    // that starts at 5 stays 5.
    if (in.is_null() && !Codec<V>::Nullable) {
        return true;
    }
    return Codec<V>::Read(value, in, options, ctx);
}

template <> struct Codec<bool> {
    static constexpr bool Nullable = false;
    static void Write(bool value, Json& out, const FieldOptions&, WriteContext&) { out = value; }
    static bool Read(bool& value, const Json& in, const FieldOptions&, ReadContext& ctx) {
        // Nothing is converted: the number 1 and the text "true" are both refused.
        if (!in.is_boolean()) {
            return ctx.Fail("expected true or false, got " + DescribeValue(in));
        }
        value = in.get<bool>();
        return true;
    }
};

template <class I>
requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) struct Codec<I> {
    static constexpr bool Nullable = false;
    static void Write(I value, Json& out, const FieldOptions&, WriteContext&) { out = value; }
    static bool Read(I& value, const Json& in, const FieldOptions&, ReadContext& ctx) {
        if constexpr (std::is_signed_v<I>) {
            std::int64_t number = 0;
            if (!ReadSignedInteger(in, std::numeric_limits<I>::min(), std::numeric_limits<I>::max(), number,
                                   ctx)) {
                return false;
            }
            value = static_cast<I>(number);
        } else {
            std::uint64_t number = 0;
            if (!ReadUnsignedInteger(in, std::numeric_limits<I>::max(), number, ctx)) {
                return false;
            }
            value = static_cast<I>(number);
        }
        return true;
    }
};

template <class F>
requires std::is_floating_point_v<F>
struct Codec<F> {
    static constexpr bool Nullable = false;
    // True for float and false for a wider double. Values travel as double in both directions, so
    // this flag is what tells the helpers the member's real precision.
    static constexpr bool Single = sizeof(F) <= sizeof(float);
    static void Write(F value, Json& out, const FieldOptions&, WriteContext&) {
        out = WriteFloating(static_cast<double>(value), Single);
    }
    static bool Read(F& value, const Json& in, const FieldOptions&, ReadContext& ctx) {
        double number = 0;
        if (!ReadFloating(in, Single, number, ctx)) {
            return false;
        }
        value = static_cast<F>(number);
        return true;
    }
};

template <> struct Codec<std::string> {
    static constexpr bool Nullable = false;
    static void Write(const std::string& value, Json& out, const FieldOptions&, WriteContext&) {
        out = value;
    }
    static bool Read(std::string& value, const Json& in, const FieldOptions&, ReadContext& ctx) {
        if (!in.is_string()) {
            return ctx.Fail("expected a string, got " + DescribeValue(in));
        }
        value = in.get_ref<const Json::string_t&>();
        return true;
    }
};

template <> struct Codec<DateTime> {
    static constexpr bool Nullable = false;
    static void Write(const DateTime& value, Json& out, const FieldOptions&, WriteContext&) {
        out = value.ToString();
    }
    static bool Read(DateTime& value, const Json& in, const FieldOptions&, ReadContext& ctx) {
        if (in.is_string()) {
            // Text that does not parse ends in the same error as a value that is not a string, and
            // the member keeps its old value.
            if (auto parsed = DateTime::Parse(in.get_ref<const Json::string_t&>())) {
                value = *parsed;
                return true;
            }
        }
        return ctx.Fail("expected an ISO 8601 date-time, got " + DescribeValue(in));
    }
};

// A document tree member is kept as it is.
template <> struct Codec<Json> {
    static constexpr bool Nullable = true;
    static void Write(const Json& value, Json& out, const FieldOptions&, WriteContext&) { out = value; }
    static bool Read(Json& value, const Json& in, const FieldOptions&, ReadContext&) {
        value = in;
        return true;
    }
};

// Enumerations: numbers, or names where the member asks for it (values without a name are
// written as numbers). Reading takes both forms whenever the enumeration has names.
template <class E>
requires std::is_enum_v<E>
struct Codec<E> {
    static constexpr bool Nullable = false;
    using Underlying = std::underlying_type_t<E>;

    static void Write(E value, Json& out, const FieldOptions& options, WriteContext&) {
        if constexpr (NamedEnum<E>) {
            if (options.enumAsName) {
                // A value without a name falls through to the number below, so it is still written
                // and no error is recorded.
                if (auto name = NameOfEnum(value)) {
                    out = std::string(*name);
                    return;
                }
            }
        }
        out = static_cast<Underlying>(value);
    }

    static bool Read(E& value, const Json& in, const FieldOptions& options, ReadContext& ctx) {
        // The enumAsName option is not consulted when reading, so a document written with names
        // still loads after the member is switched to numbers, and the other way round.
        if (in.is_string()) {
            if constexpr (NamedEnum<E>) {
                if (auto parsed = EnumFromName<E>(in.get_ref<const Json::string_t&>())) {
                    value = *parsed;
                    return true;
                }
                return ctx.Fail("unknown enumeration name " + Quote(in));
            } else {
                return ctx.Fail("expected an enumeration number, got " + DescribeValue(in));
            }
        }
        // The number is held to the limits of the underlying type, not to the listed enumerators.
        // That lets a value without a name, which Write puts out as a number, be read back.
        Underlying number{};
        if (!Codec<Underlying>::Read(number, in, options, ctx)) {
            return false;
        }
        value = static_cast<E>(number);
        return true;
    }
};

template <class V> struct Codec<std::optional<V>> {
    static constexpr bool Nullable = true;
    static void Write(const std::optional<V>& value, Json& out, const FieldOptions& options,
                      WriteContext& ctx) {
        if (value) {
            WriteValue(*value, out, options, ctx);
        } else {
            out = nullptr;
        }
    }
    static bool Read(std::optional<V>& value, const Json& in, const FieldOptions& options, ReadContext& ctx) {
        if (in.is_null()) {
            value.reset();
            return true;
        }
        // Read into a separate item first, so a failure leaves the optional as it was. Null has
        // been dealt with above, which means a successful read always ends with a value present.
        V item{};
        if (!ReadValue(item, in, options, ctx)) {
            return false;
        }
        value = std::move(item);
        return true;
    }
};

template <class V, class A> struct Codec<std::vector<V, A>> {
    static constexpr bool Nullable = false;
    static void Write(const std::vector<V, A>& list, Json& out, const FieldOptions& options,
                      WriteContext& ctx) {
        // Set before the loop so that an empty list is written as [] and not as null.
        out = Json::array();
        auto& array = out.get_ref<Json::array_t&>();
        array.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Errors inside the item are reported with its position, such as $.kids[2]; the
            // segment is removed at the end of each pass.
            PathScope scope(ctx.path, i);
            Json item;
            // The elements of std::vector<bool> may be proxy objects. The cast gives WriteValue a
            // plain bool, so it picks Codec<bool> and not a codec for the proxy type.
            if constexpr (std::is_same_v<V, bool>) {
                WriteValue(static_cast<bool>(list[i]), item, options, ctx);
            } else {
                WriteValue(list[i], item, options, ctx);
            }
            array.push_back(std::move(item));
        }
    }
    // The list is replaced by the array's items (not appended to).
    static bool Read(std::vector<V, A>& list, const Json& in, const FieldOptions& options, ReadContext& ctx) {
        if (!in.is_array()) {
            return ctx.Fail("expected an array, got " + DescribeValue(in));
        }
        // Items are collected aside and moved into the list only at the end, so an error in a
        // later item leaves the caller's list untouched.
        std::vector<V, A> items;
        items.reserve(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            PathScope scope(ctx.path, i);
            V item{};
            // A null item of a type that cannot be null keeps the default from V item{}, and the
            // positions are preserved: [1, null, 3] read into a list of int gives 1, 0, 3.
            if (!ReadValue(item, in[i], options, ctx)) {
                return false;
            }
            items.push_back(std::move(item));
        }
        list = std::move(items);
        return true;
    }
};

// Maps are JSON objects whose member names are the keys (texts, or integers written as text).
template <class M>
concept JsonMap = !std::is_same_v<M, Json> && requires(M map, typename M::key_type key) {
    typename M::mapped_type;
    map[key];
    map.clear();
    map.begin()->first;
}
&&(std::is_same_v<typename M::key_type, std::string> || std::is_integral_v<typename M::key_type>);

// Tells apart the map type of nlohmann that stores its members in a vector. Read uses it to choose
// between appending and operator[].
template <class M> inline constexpr bool IsOrderedMap = false;
template <class K, class V, class L, class A>
inline constexpr bool IsOrderedMap<nlohmann::ordered_map<K, V, L, A>> = true;

template <JsonMap M> struct Codec<M> {
    static constexpr bool Nullable = false;
    using Key = typename M::key_type;
    using Value = typename M::mapped_type;

    static void Write(const M& map, Json& out, const FieldOptions& options, WriteContext& ctx) {
        // An empty map is therefore written as {} and not as null.
        out = Json::object();
        for (const auto& [key, value] : map) {
            std::string name;
            if constexpr (std::is_same_v<Key, std::string>) {
                name = key;
            } else {
                name = std::to_string(key);
            }
            // The path holds only a view of the name, so the name must stay intact while the value
            // is written. It is moved into the object as the very last step.
            PathScope scope(ctx.path, name);
            Json item;
            WriteValue(value, item, options, ctx);
            // The map's keys are unique: appended without the scan of `out[name]`.
            Json::object_t& members = *out.get_ptr<Json::object_t*>();
            static_cast<std::vector<Json::object_t::value_type, Json::object_t::allocator_type>&>(members)
                .emplace_back(std::move(name), std::move(item));
        }
    }

    // The map is replaced by the object's members (a repeated name keeps its last value).
    static bool Read(M& map, const Json& in, const FieldOptions& options, ReadContext& ctx) {
        if (!in.is_object()) {
            return ctx.Fail("expected an object, got " + DescribeValue(in));
        }
        // Filled aside like a list: the caller's map changes only when every member has been read.
        M items;
        for (auto it = in.begin(); it != in.end(); ++it) {
            const std::string& name = it.key();
            PathScope scope(ctx.path, name);
            Key key{};
            if constexpr (std::is_same_v<Key, std::string>) {
                key = name;
            } else {
                // The whole name has to be a number that fits the key type. "12a" stops before the
                // end, an empty name has no digits, and "300" is out of range for std::int8_t; all
                // three fail.
                auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), key);
                if (ec != std::errc{} || end != name.data() + name.size()) {
                    return ctx.Fail("the key is not an integer");
                }
            }
            Value value{};
            // A null value does not drop the entry: with a value type that cannot be null, the key
            // is kept with a default value.
            if (!ReadValue(value, it.value(), options, ctx)) {
                return false;
            }
            if constexpr (IsOrderedMap<M> && std::is_same_v<Key, std::string>) {
                // Insertion into an ordered map scans it; the tree's names are unique already
                // (an object keeps one member per name), so each is appended.
                static_cast<std::vector<typename M::value_type, typename M::allocator_type>&>(items)
                    .emplace_back(std::move(key), std::move(value));
            } else {
                // Integer keys take this way even in an ordered map, because different names can
                // give the same number: "7" and "07" both become 7, and the later one wins.
                items[key] = std::move(value);
            }
        }
        map = std::move(items);
        return true;
    }
};

// The options of the surrounding member end here. They reach the items of lists, maps, optionals
// and pointers, but neither function passes them on to the members of a record.
template <Record T> struct Codec<T> {
    static constexpr bool Nullable = false;
    static void Write(const T& value, Json& out, const FieldOptions&, WriteContext& ctx) {
        // Makes a record that writes no members come out as {} and not as null.
        out = Json::object();
        WriteMembers(value, out, ctx);
    }
    static bool Read(T& value, const Json& in, const FieldOptions&, ReadContext& ctx) {
        if (!in.is_object()) {
            return ctx.Fail("expected an object, got " + DescribeValue(in));
        }
        return ReadMembers(value, in, ctx);
    }
};

// Pointers to records: null is `null`. A polymorphic pointee whose type differs from the
// declared one is written with a leading "$type" member naming it (TypeRegistry<T>), and a
// "$type" member on reading picks the type to create.
template <class T>
void WritePointee(const T& value, Json& out, const FieldOptions& options, WriteContext& ctx) {
    if constexpr (std::is_polymorphic_v<T>) {
        // For a polymorphic type, typeid looks at the object itself, not at the declared type. An
        // object of exactly the declared type is written without a tag, and ReadPointee then
        // creates T by default.
        if (typeid(value) != typeid(T)) {
            if (const auto* entry = TypeRegistry<T>::FindByType(typeid(value))) {
                out = Json::object();
                // Added before the members because a Json object keeps insertion order, which puts
                // the tag first.
                out["$type"] = entry->tag;
                entry->writeMembers(value, out, ctx);
                return;
            }
            // No return here: the error is recorded and the code below still writes the object as
            // a T, so the document stays complete around it.
            ctx.Fail(std::string("no \"$type\" tag is registered for the type ") + typeid(value).name() +
                     "; only its base members were written");
        }
    }
    WriteValue(value, out, options, ctx);
}

// Creates the object that `in` describes and hands it over through `result`, which is assigned
// only after all reading succeeded. Callers handle null beforehand. For a type that is not
// polymorphic, "$type" gets no special treatment here.
template <class T>
bool ReadPointee(std::unique_ptr<T>& result, const Json& in, const FieldOptions& options, ReadContext& ctx) {
    if constexpr (std::is_polymorphic_v<T>) {
        if (in.is_object()) {
            if (auto tag = in.find("$type"); tag != in.end()) {
                const typename TypeRegistry<T>::Entry* entry = nullptr;
                {
                    // The inner block limits this path segment to the tag. Errors in the tag end
                    // in .$type, while errors in the members read afterwards are reported under
                    // the object itself.
                    PathScope scope(ctx.path, "$type");
                    if (!tag->is_string()) {
                        return ctx.Fail("expected a type tag string, got " + DescribeValue(*tag));
                    }
                    entry = TypeRegistry<T>::FindByTag(tag->get_ref<const Json::string_t&>());
                    if (entry == nullptr) {
                        return ctx.Fail("unknown type tag " + Quote(*tag));
                    }
                }
                std::unique_ptr<T> object = entry->create();
                // Gets the whole object, so the "$type" member is still among the names it sees.
                if (!entry->readMembers(*object, in, ctx)) {
                    return false;
                }
                result = std::move(object);
                return true;
            }
        }
    }
    // Decided at compile time, because make_unique<T> would not compile for such a type. Without a
    // tag there is nothing to create, so both paths fail, with a message that depends on whether
    // the input was an object at all.
    if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>) {
        if (!in.is_object()) {
            return ctx.Fail("expected an object, got " + DescribeValue(in));
        }
        return ctx.Fail("expected a \"$type\" member naming the record type");
    } else {
        auto object = std::make_unique<T>();
        if (!ReadValue(*object, in, options, ctx)) {
            return false;
        }
        result = std::move(object);
        return true;
    }
}

template <class T> struct Codec<std::unique_ptr<T>> {
    static constexpr bool Nullable = true;
    static void Write(const std::unique_ptr<T>& value, Json& out, const FieldOptions& options,
                      WriteContext& ctx) {
        if (value) {
            WritePointee(*value, out, options, ctx);
        } else {
            out = nullptr;
        }
    }
    static bool Read(std::unique_ptr<T>& value, const Json& in, const FieldOptions& options,
                     ReadContext& ctx) {
        // Null replaces an object the pointer already held; it does not mean "leave unchanged" as
        // it does for a number.
        if (in.is_null()) {
            value.reset();
            return true;
        }
        return ReadPointee(value, in, options, ctx);
    }
};

template <class T> struct Codec<std::shared_ptr<T>> {
    static constexpr bool Nullable = true;
    static void Write(const std::shared_ptr<T>& value, Json& out, const FieldOptions& options,
                      WriteContext& ctx) {
        // Sharing is not recorded: two pointers to one object write it twice, and reading gives
        // two separate objects.
        if (value) {
            WritePointee(*value, out, options, ctx);
        } else {
            out = nullptr;
        }
    }
    static bool Read(std::shared_ptr<T>& value, const Json& in, const FieldOptions& options,
                     ReadContext& ctx) {
        if (in.is_null()) {
            value.reset();
            return true;
        }
        // Goes through a unique_ptr so both pointer kinds share ReadPointee. The shared_ptr takes
        // over ownership only on success and otherwise keeps its old object.
        std::unique_ptr<T> object;
        if (!ReadPointee(object, in, options, ctx)) {
            return false;
        }
        value = std::move(object);
        return true;
    }
};

} // namespace engine::json

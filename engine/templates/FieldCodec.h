/*
 * Turns a data member or a setter into a FieldInfo whose compile function checks JSON once and
 * yields a closure that sets the value on an owner later. CompileValue picks the way to read a
 * type at compile time, guided by the traits above it: through the JSON records layer alone, or
 * with the help of the template's nodes and the type registry. The result travels as a
 * ValueApplier for the concrete type and is then wrapped in a FieldApplier that takes the owner as
 * a void pointer.
 */
#pragma once

// How a field of each C++ type is checked against its JSON value and set
// later. Used by TypeRegistry's builders; app code does not include this.

#include "engine/core/Object.h"
#include "engine/json/Json.h"
#include "engine/templates/EventList.h"
#include "engine/templates/FieldInfo.h"
#include "engine/templates/TemplateBuild.h"
#include "engine/templates/TemplateCodecs.h"
#include "engine/templates/TemplateCompiler.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class RecordType;

namespace templates_detail {

// Sets a value of type M during a build. An empty one means there is nothing to set, so test it
// before the call: calling an empty std::function throws.
template <class M> using ValueApplier = std::function<void(M&, const TemplateBuild&)>;

// Non-template pieces, in FieldCodec.cpp.
const RecordType* FindRecordType(std::type_index type);
bool CompileRecordFields(const json::Json& in, TemplateCompiler& compiler, const RecordType& record,
                         std::vector<FieldApplier>& out);
bool CompileObjectRef(const json::Json& in, TemplateCompiler& compiler, ValueApplier<Ref<GameObject>>& out);
bool CompileComponentRef(const json::Json& in, TemplateCompiler& compiler, std::type_index wanted,
                         const std::function<bool(const Component&)>& isA, ValueApplier<Ref<Component>>& out);
bool CompileEventList(const json::Json& in, TemplateCompiler& compiler, ValueApplier<EventList>& out);
void ReportMissingBase(const std::string& typeName);
std::string TypeLabel(std::type_index type);

template <class T> struct IsRef : std::false_type {};
// Target exists in this specialisation alone, so code must check value before naming it.
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };

template <class T> struct IsVector : std::false_type {};
template <class X, class A> struct IsVector<std::vector<X, A>> : std::true_type { using Element = X; };

// Whether the JSON records layer can read the type, looking into lists,
// optionals and maps (whose codecs exist for any element type).
template <class M> struct JsonReadable {
    // A type whose Codec has no Nullable member gives false here instead of a compile error.
    static constexpr bool value = requires { json::Codec<M>::Nullable; };
};
// The answer comes from the innermost element: a vector of optional X asks about X.
template <class X, class A> struct JsonReadable<std::vector<X, A>> : JsonReadable<X> {};
template <class X> struct JsonReadable<std::optional<X>> : JsonReadable<X> {};
template <class K, class V, class C, class A> struct JsonReadable<std::map<K, V, C, A>> : JsonReadable<V> {};
template <class K, class V, class H, class E, class A>
struct JsonReadable<std::unordered_map<K, V, H, E, A>> : JsonReadable<V> {};
// Fixed to false so that references and event lists go to their own compile functions. Through the
// container rules a vector of Ref is not readable either, which makes it a template list.
template <class T> struct JsonReadable<Ref<T>> : std::false_type {};
template <> struct JsonReadable<EventList> : std::false_type {};

// A struct that may be a registered record type: one the records layer cannot
// read at all, or a records-layer record that may be registered here as well.
template <class M>
constexpr bool IsRecordCandidate =
    std::is_class_v<M> && !IsVector<M>::value && !IsRef<M>::value && !std::is_same_v<M, EventList> &&
    (json::Record<M> || !JsonReadable<M>::value);

// A struct known to the records layer is readable but still not a leaf, because it may also be
// registered as a record type, and that is known only at run time.
template <class M> constexpr bool IsLeaf = JsonReadable<M>::value && !IsRecordCandidate<M>;

// A list whose items need more than the records layer (references, event lists, registered records).
template <class M> struct IsTemplateList : std::false_type {};
template <class X, class A> struct IsTemplateList<std::vector<X, A>> : std::bool_constant<!IsLeaf<X>> {};

// A type whose values CompileValue reads through the JSON records layer alone.
template <class M>
constexpr bool IsPlainValue =
    !std::is_same_v<M, EventList> && !IsRef<M>::value && !IsTemplateList<M>::value && !IsRecordCandidate<M>;

template <class M>
bool CompileJsonValue(const json::Json& in, TemplateCompiler& compiler, ValueApplier<M>& out) {
    // Null for a type that does not take null means no change. A nullable type passes the null on
    // to ReadValue, where it is a value like any other.
    if (in.is_null() && !json::Codec<M>::Nullable) {
        out = nullptr; // keep the field's own value
        return true;
    }
    M value{};
    json::ReadContext ctx;
    if (!json::ReadValue(value, in, json::FieldOptions{}, ctx)) {
        return compiler.FailJson(ctx.error);
    }
    // The value is parsed once and copied into the field on each run, never moved out, so the
    // applier can be used for many builds.
    out = [value = std::move(value)](M& field, const TemplateBuild&) { field = value; };
    return true;
}

// Declared ahead because CompileList and CompileValue call each other for nested lists.
template <class M> bool CompileValue(const json::Json& in, TemplateCompiler& compiler, ValueApplier<M>& out);

template <class X, class A>
bool CompileList(const json::Json& in, TemplateCompiler& compiler, ValueApplier<std::vector<X, A>>& out) {
    if (in.is_null()) {
        out = nullptr;
        return true;
    }
    if (!in.is_array()) {
        return compiler.Fail("expected an array, got " + json::DescribeValue(in));
    }
    std::vector<ValueApplier<X>> items(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        TemplateCompiler::Scope scope(compiler, i);
        if (!CompileValue<X>(in[i], compiler, items[i])) {
            return false;
        }
    }
    out = [items = std::move(items)](std::vector<X, A>& list, const TemplateBuild& build) {
        // Clearing first makes resize create fresh elements. Without it, old ones would stay and
        // show through wherever an item is null: a list of three references given [null, "a"] must
        // end with two items, the first a default reference and not the former one.
        list.clear();
        list.resize(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i]) {
                items[i](list[i], build);
            }
        }
    };
    return true;
}

// The order of the branches matters. Ref<GameObject> has to be caught before the general Ref
// branch, whose assertion demands a component type.
template <class M> bool CompileValue(const json::Json& in, TemplateCompiler& compiler, ValueApplier<M>& out) {
    if constexpr (std::is_same_v<M, EventList>) {
        return CompileEventList(in, compiler, out);
    } else if constexpr (std::is_same_v<M, Ref<GameObject>>) {
        return CompileObjectRef(in, compiler, out);
    } else if constexpr (IsRef<M>::value) {
        using T = typename IsRef<M>::Target;
        static_assert(std::is_base_of_v<Component, T>,
                      "Ref fields point at a GameObject or a component type");
        ValueApplier<Ref<Component>> any;
        // The dynamic cast also accepts classes derived from T, so a reference to a base type can
        // point at any of its subtypes.
        auto isA = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        if (!CompileComponentRef(in, compiler, typeid(T), isA, any)) {
            return false;
        }
        // For null, any is empty. Leaving out empty as well hands "no change" on to the caller;
        // wrapping it would call an empty function during the build.
        if (any) {
            out = [any = std::move(any)](M& field, const TemplateBuild& build) {
                Ref<Component> found;
                any(found, build);
                field = found.template As<T>();
            };
        }
        return true;
    } else if constexpr (IsTemplateList<M>::value) {
        return CompileList(in, compiler, out);
    } else if constexpr (IsRecordCandidate<M>) {
        // The registry is asked while the template is compiled, so a record type must be
        // registered before that. Otherwise it falls through to the records layer, or fails if
        // that layer cannot read it.
        if (const RecordType* record = FindRecordType(typeid(M))) {
            if (in.is_null()) {
                out = nullptr;
                return true;
            }
            std::vector<FieldApplier> fields;
            if (!CompileRecordFields(in, compiler, *record, fields)) {
                return false;
            }
            // Touches just the fields the JSON named; the others keep what the record already
            // holds.
            out = [fields = std::move(fields)](M& value, const TemplateBuild& build) {
                for (const FieldApplier& field : fields) {
                    field(&value, build);
                }
            };
            return true;
        }
        if constexpr (JsonReadable<M>::value) {
            return CompileJsonValue<M>(in, compiler, out);
        } else {
            return compiler.Fail("the record type " + TypeLabel(typeid(M)) + " is not registered");
        }
    } else {
        static_assert(JsonReadable<M>::value, "this field type cannot be read from a template");
        return CompileJsonValue<M>(in, compiler, out);
    }
}

// A field that is a data member of C, inside an owner passed as a Base pointer
// (Component for component types, the record itself for record types).
template <class Base, class C, class M> FieldInfo MakeMemberField(std::string name, M C::*member) {
    FieldInfo field;
    field.name = std::move(name);
    // True when the value can be compiled without looking up nodes, components or registered
    // records.
    field.standalone = IsPlainValue<M>;
    field.compile = [member](const json::Json& in, TemplateCompiler& compiler, FieldApplier& out) {
        ValueApplier<M> value;
        if (!CompileValue<M>(in, compiler, value)) {
            return false;
        }
        if (value) {
            out = [member, value = std::move(value)](void* owner, const TemplateBuild& build) {
                // The void pointer must have been made from a Base pointer. It is cast back to
                // Base before going down to C, since with multiple inheritance the two may have
                // different addresses.
                value(static_cast<C&>(*static_cast<Base*>(owner)).*member, build);
            };
        }
        return true;
    };
    return field;
}

// Works like MakeMemberField but hands the value to a setter. The parameter type is stripped of
// const and reference, so a setter taking const std::string& is compiled as std::string; whatever
// the setter returns is ignored.
template <class Base, class C, class R, class P>
FieldInfo MakeSetterField(std::string name, R (C::*setter)(P)) {
    using V = std::remove_cvref_t<P>;
    FieldInfo field;
    field.name = std::move(name);
    field.standalone = IsPlainValue<V>;
    field.compile = [setter](const json::Json& in, TemplateCompiler& compiler, FieldApplier& out) {
        ValueApplier<V> value;
        if (!CompileValue<V>(in, compiler, value)) {
            return false;
        }
        // With a null that means no change, out stays empty and the setter is not called at all.
        if (value) {
            out = [setter, value = std::move(value)](void* owner, const TemplateBuild& build) {
                // The setter receives a value built up from V{}, not from the owner's current one.
                // For a record with fields a and b, JSON that names only a passes b with its
                // default.
                V v{};
                value(v, build);
                (static_cast<C&>(*static_cast<Base*>(owner)).*setter)(std::move(v));
            };
        }
        return true;
    };
    return field;
}

} // namespace templates_detail
} // namespace engine

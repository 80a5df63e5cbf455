#pragma once

// The component and record types that templates can name. Each type is
// registered once at start-up, usually from a static registrar beside it:
//
//     static engine::StaticRegistrar registerButton([] {
//         engine::TypeRegistry::Register<Button>("Button")
//             .Inherit<Selectable>()                     // fields and operations of a registered base
//             .Field("interactable", &Button::interactable)
//             .Field("target", &Button::target)           // Ref<Image>: a component by path in the template
//             .Field("onClick", &Button::onClick)         // EventList
//             .Setter("label", &Button::SetLabel)         // a field written through a member function
//             .Setter<Ref<Image>>("icon", [](Button& b, Ref<Image> i) { b.icon = i.Get(); })
//             .Operation("Press", &Button::Press);        // bindable by event lists
//     });
//     static engine::StaticRegistrar registerPadding([] {
//         engine::TypeRegistry::RegisterRecord<Padding>("Padding")
//             .Field("left", &Padding::left)
//             .Field("right", &Padding::right);
//     });
//
// Field types: every type of the JSON records layer (numbers, texts, booleans,
// enumerations by name or number, optionals, lists, maps, records with a
// Describe), Vec2/Vec3/Color, AssetRef/TemplateRef/FontRef/PictureRef, the
// registered record types above, Ref<GameObject>, Ref<T> of a component type,
// EventList, and std::vector of any of them. Main thread only.

#include "engine/templates/ComponentType.h"
#include "engine/templates/FieldCodec.h"
#include "engine/templates/RecordType.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

template <class T> class ComponentTypeBuilder;
template <class T> class RecordTypeBuilder;

class TypeRegistry {
public:
    // Registers a component type. Registering a name or a C++ type a second
    // time is refused with a logged error; the builder then fills nothing.
    template <class T>
    requires(std::is_base_of_v<Component, T>&& std::is_default_constructible_v<
             T>) static ComponentTypeBuilder<T> Register(std::string name) {
        return ComponentTypeBuilder<T>(
            Add(std::make_unique<ComponentType>(std::move(name), std::type_index(typeid(T)), [] {
                return std::unique_ptr<Component>(std::make_unique<T>());
            })));
    }

    template <class T>
    requires std::is_default_constructible_v<T>
    static RecordTypeBuilder<T> RegisterRecord(std::string name) {
        return RecordTypeBuilder<T>(AddRecord(std::make_unique<RecordType>(std::move(name), typeid(T))));
    }

    static const ComponentType* Find(std::string_view name);
    static const ComponentType* FindByType(std::type_index type);
    // The registered type of a component instance (its most derived type).
    static const ComponentType* TypeOf(const Component& component);
    static const RecordType* FindRecord(std::type_index type);
    static std::vector<std::string> ComponentNames();
    // Makes the prototype of every registered type now (a parse asks them whether a referenced
    // component is of a field's type), so that parses started afterwards construct nothing and
    // only read the registry: a worker thread can then parse while this one makes objects.
    static void MakePrototypes();

private:
    static ComponentType* Add(std::unique_ptr<ComponentType> type);
    static RecordType* AddRecord(std::unique_ptr<RecordType> type);
};

// Chained declarations of one component type's fields and operations.
template <class T> class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType* type) : type_(type) {}

    // A data member of T or of one of its bases.
    template <class C, class M>
    requires std::is_base_of_v<C, T> ComponentTypeBuilder& Field(std::string name, M C::*member) {
        if (type_) {
            type_->AddField(templates_detail::MakeMemberField<Component, C, M>(std::move(name), member));
        }
        return *this;
    }

    // A field written through a member function taking the value.
    template <class C, class R, class P>
    requires std::is_base_of_v<C, T> ComponentTypeBuilder& Setter(std::string name, R (C::*setter)(P)) {
        if (type_) {
            type_->AddField(templates_detail::MakeSetterField<Component, C>(std::move(name), setter));
        }
        return *this;
    }

    // A field of type V written through a callable (T&, V): for what the
    // template cannot write as a member (a widget event fed from an EventList,
    // a plain pointer set from a Ref). Call as Setter<V>(name, callable).
    template <class V, class F>
    requires std::is_invocable_v<const F&, T&, V> ComponentTypeBuilder& Setter(std::string name, F setter) {
        if (type_) {
            FieldInfo field;
            field.name = std::move(name);
            field.standalone = templates_detail::IsPlainValue<V>;
            field.compile = [setter = std::move(setter)](const json::Json& in, TemplateCompiler& compiler,
                                                         FieldApplier& out) {
                templates_detail::ValueApplier<V> value;
                if (!templates_detail::CompileValue<V>(in, compiler, value)) {
                    return false;
                }
                if (value) {
                    out = [setter, value = std::move(value)](void* owner, const TemplateBuild& build) {
                        V v{};
                        value(v, build);
                        setter(static_cast<T&>(*static_cast<Component*>(owner)), std::move(v));
                    };
                }
                return true;
            };
            type_->AddField(std::move(field));
        }
        return *this;
    }

    // An operation event lists may bind: a member function or a callable (T&, args...).
    template <class F> ComponentTypeBuilder& Operation(std::string name, F function) {
        if (type_) {
            type_->AddOperation(MakeOperation<T>(std::move(name), function));
        }
        return *this;
    }

    // Takes over the fields and operations of a registered base type of T.
    template <class B>
    requires(std::is_base_of_v<B, T>&& std::is_base_of_v<Component, B>) ComponentTypeBuilder& Inherit() {
        const ComponentType* base = TypeRegistry::FindByType(typeid(B));
        if (!type_) {
            return *this;
        }
        if (!base) {
            templates_detail::ReportMissingBase(type_->name());
            return *this;
        }
        for (const FieldInfo& field : base->fields()) {
            type_->AddField(field);
        }
        for (const auto& operation : base->operations()) {
            type_->AddOperation(operation);
        }
        return *this;
    }

private:
    ComponentType* type_;
};

// Chained declarations of one record type's fields.
template <class T> class RecordTypeBuilder {
public:
    explicit RecordTypeBuilder(RecordType* type) : type_(type) {}

    template <class C, class M>
    requires std::is_base_of_v<C, T> RecordTypeBuilder& Field(std::string name, M C::*member) {
        if (type_) {
            type_->AddField(templates_detail::MakeMemberField<T, C, M>(std::move(name), member));
        }
        return *this;
    }

private:
    RecordType* type_;
};

} // namespace engine

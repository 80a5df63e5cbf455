#pragma once

// An operation of a component type that event lists may call: its name, the
// kinds of its parameters and a call that takes constant arguments. Built from
// member functions or callables whose parameters are numbers (any arithmetic
// type or enumeration), texts (std::string, by value or const reference),
// booleans, or objects (Ref<GameObject> or GameObject*).

#include "engine/core/Component.h"
#include "engine/templates/EventArg.h"

#include <functional>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace engine {

struct Operation {
    std::string name;
    std::vector<EventArgKind> parameters;
    // Called with arguments whose kinds match `parameters` (checked by whoever binds).
    std::function<void(Component&, std::span<const EventArg>)> call;
};

namespace templates_detail {

template <class P> constexpr EventArgKind ArgKindOf() {
    using D = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<D, bool>) {
        return EventArgKind::Bool;
    } else if constexpr (std::is_arithmetic_v<D> || std::is_enum_v<D>) {
        return EventArgKind::Number;
    } else if constexpr (std::is_same_v<D, std::string>) {
        return EventArgKind::Text;
    } else if constexpr (std::is_same_v<D, Ref<GameObject>> || std::is_same_v<D, GameObject*>) {
        return EventArgKind::Object;
    } else {
        static_assert(sizeof(D) == 0, "an operation parameter must be a number, text, bool or GameObject");
    }
}

template <class P> std::remove_cvref_t<P> ArgAs(const EventArg& arg) {
    using D = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<D, bool>) {
        return arg.flag();
    } else if constexpr (std::is_arithmetic_v<D> || std::is_enum_v<D>) {
        return static_cast<D>(arg.number());
    } else if constexpr (std::is_same_v<D, std::string>) {
        return arg.text();
    } else if constexpr (std::is_same_v<D, Ref<GameObject>>) {
        return arg.object();
    } else {
        return arg.object().Get();
    }
}

template <class T, class... P, class F, std::size_t... I>
Operation MakeOperation(std::string name, F invoke, std::index_sequence<I...>) {
    Operation op;
    op.name = std::move(name);
    op.parameters = {ArgKindOf<P>()...};
    op.call = [invoke](Component& component, std::span<const EventArg> args) {
        (void)args; // unused by operations without parameters
        invoke(static_cast<T&>(component), ArgAs<P>(args[I])...);
    };
    return op;
}

template <class F> struct CallableSignature : CallableSignature<decltype(&F::operator())> {};
template <class L, class R, class Self, class... P> struct CallableSignature<R (L::*)(Self, P...) const> {
    using Params = std::tuple<P...>;
};
template <class L, class R, class Self, class... P> struct CallableSignature<R (L::*)(Self, P...)> {
    using Params = std::tuple<P...>;
};

template <class T, class F, class... P>
Operation MakeCallableOperation(std::string name, F callable, std::tuple<P...>*) {
    return MakeOperation<T, P...>(
        std::move(name),
        [callable](T& self, std::remove_cvref_t<P>... args) { callable(self, std::move(args)...); },
        std::index_sequence_for<P...>{});
}

} // namespace templates_detail

// An operation from a member function of T (or of one of its bases).
template <class T, class C, class R, class... P>
requires std::is_base_of_v<C, T> Operation MakeOperation(std::string name, R (C::*method)(P...)) {
    return templates_detail::MakeOperation<T, P...>(
        std::move(name),
        [method](T& self, std::remove_cvref_t<P>... args) { (self.*method)(std::move(args)...); },
        std::index_sequence_for<P...>{});
}

template <class T, class C, class R, class... P>
requires std::is_base_of_v<C, T> Operation MakeOperation(std::string name, R (C::*method)(P...) const) {
    return templates_detail::MakeOperation<T, P...>(
        std::move(name),
        [method](T& self, std::remove_cvref_t<P>... args) { (self.*method)(std::move(args)...); },
        std::index_sequence_for<P...>{});
}

// An operation from a callable taking (T&, parameters...), e.g. a lambda.
template <class T, class F>
requires std::is_class_v<F> Operation MakeOperation(std::string name, F callable) {
    using Params = typename templates_detail::CallableSignature<F>::Params;
    return templates_detail::MakeCallableOperation<T>(std::move(name), std::move(callable),
                                                      static_cast<Params*>(nullptr));
}

} // namespace engine

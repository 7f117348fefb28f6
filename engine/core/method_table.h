// Methods of a component class callable by name: messages ("mouseUp"), timers that invoke by name,
// routines started by name and UI bindings (a button's click: target + method name + argument) all
// go through one table per class, declared once in the class's `bindMethods` (Godot's binding is the
// model).
#pragma once

#include "engine/core/variant.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class Component;
class GameObject;
class Routine;

class MethodTable {
public:
    using Invoker = std::function<void(Component&, const Variant&)>;

    template <class T> void bind(std::string name, void (T::*method)()) {
        add(std::move(name), [method](Component& c, const Variant&) { (static_cast<T&>(c).*method)(); });
    }
    template <class T, class Arg> void bind(std::string name, void (T::*method)(Arg)) {
        add(std::move(name), [method](Component& c, const Variant& arg) {
            (static_cast<T&>(c).*method)(convert<std::remove_cvref_t<Arg>>(arg));
        });
    }
    // A routine bound by name starts when it is called.
    template <class T> void bind(std::string name, Routine (T::*method)());

    const Invoker* find(std::string_view name) const {
        auto it = methods_.find(name);
        return it == methods_.end() ? nullptr : &it->second;
    }
    bool has(std::string_view name) const { return find(name) != nullptr; }

private:
    void add(std::string name, Invoker invoker) { methods_[std::move(name)] = std::move(invoker); }

    template <class A> static A convert(const Variant& v);

    // Looked up by a view of the name, so that a call by name makes no string of its own.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, Invoker, NameHash, std::equal_to<>> methods_;
};

template <class A> A MethodTable::convert(const Variant& v) {
    if constexpr (std::is_same_v<A, int>) {
        if (auto* i = std::get_if<int>(&v)) return *i;
        if (auto* f = std::get_if<float>(&v)) return int(*f);
        if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
        return 0;
    } else if constexpr (std::is_same_v<A, float>) {
        if (auto* f = std::get_if<float>(&v)) return *f;
        if (auto* i = std::get_if<int>(&v)) return float(*i);
        return 0.0f;
    } else if constexpr (std::is_same_v<A, bool>) {
        if (auto* b = std::get_if<bool>(&v)) return *b;
        if (auto* i = std::get_if<int>(&v)) return *i != 0;
        return false;
    } else if constexpr (std::is_same_v<A, std::string>) {
        if (auto* s = std::get_if<std::string>(&v)) return *s;
        return {};
    } else if constexpr (std::is_same_v<A, GameObject*>) {
        if (auto* r = std::get_if<Ref<GameObject>>(&v)) return r->get();
        return nullptr;
    } else if constexpr (std::is_same_v<A, Ref<GameObject>>) {
        if (auto* r = std::get_if<Ref<GameObject>>(&v)) return *r;
        return {};
    } else {
        static_assert(sizeof(A) == 0, "unsupported argument type for a bound method");
    }
}

} // namespace engine

// What a control does when it fires: an ordered list of bindings, each a target component, the name
// of a method bound in that component's class and the argument to pass (the editor-made "on click"
// list of a button). Being plain data, the list is copied with a template and its targets are
// remapped to the copy like any other reference.
//
// A few names work on any target, whatever its class binds: "setActive" (bool) shows or hides the
// target's object, "setEnabled" (bool) switches the target component, so a Close button can bind a
// panel's Transform with ("setActive", false).
#pragma once

#include "engine/core/component.h"

#include <string>
#include <vector>

namespace engine {

struct UiBinding {
    Ref<Component> target;
    std::string method;
    Variant argument;
};

class UiEvent {
public:
    std::vector<UiBinding> bindings;

    void add(Component& target, std::string method, Variant argument = {}) {
        bindings.push_back({Ref<Component>(target), std::move(method), std::move(argument)});
    }
    void clear() { bindings.clear(); }
    bool empty() const { return bindings.empty(); }
    size_t size() const { return bindings.size(); }

    // Calls every binding in order with its own argument. A binding whose target is gone is
    // skipped; a method the target does not have logs a warning.
    void invoke() const;
    // The same, with `argument` in place of each binding's own (a slider passes its new value).
    void invoke(const Variant& argument) const;

    // Declares the list for the field visitor: an array of [target, method, argument?] arrays.
    void visit(FieldVisitor& v, const char* name);

private:
    void call(const UiBinding& b, const Variant& argument) const;
};

} // namespace engine

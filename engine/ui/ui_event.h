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

#include <memory>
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
    UiEvent() = default;
    // A copy owns its list: a template's copy remaps its own targets, never the template's.
    UiEvent(const UiEvent& other);
    UiEvent& operator=(const UiEvent& other);
    UiEvent(UiEvent&&) noexcept = default;
    UiEvent& operator=(UiEvent&&) noexcept = default;

    const std::vector<UiBinding>& bindings() const;
    void add(Component& target, std::string method, Variant argument = {});
    void clear();
    bool empty() const { return bindings().empty(); }
    size_t size() const { return bindings().size(); }

    // Calls every binding in order with its own argument. A binding whose target is gone is
    // skipped; a method the target does not have logs a warning. A call that changes this list (a
    // click that rebuilds its own button) leaves the running invoke with the list it started.
    void invoke() const;
    // The same, with `argument` in place of each binding's own (a slider passes its new value).
    void invoke(const Variant& argument) const;

    // Declares the list for the field visitor: an array of [target, method, argument?] arrays.
    void visit(FieldVisitor& v, const char* name);

private:
    void call(const UiBinding& b, const Variant& argument) const;
    // The list to change: a fresh one while an invoke still runs over the current one.
    std::vector<UiBinding>& writable();

    // Shared only with running invokes, which hold it so that a click copies nothing (a held
    // pointer fires its event every frame).
    std::shared_ptr<std::vector<UiBinding>> list_;
};

} // namespace engine

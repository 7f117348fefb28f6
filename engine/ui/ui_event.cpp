/*
 * Stores bindings in a shared list and calls them in order. Each running invoke holds its own
 * shared pointer to the list; add, clear and visit go through writable, which first replaces a
 * list that has another holder. Bindings can therefore edit the event mid-call without
 * invalidating the loop.
 */
#include "engine/ui/ui_event.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

UiEvent::UiEvent(const UiEvent& other) {
    if (other.list_) list_ = std::make_shared<std::vector<UiBinding>>(*other.list_);
}

UiEvent& UiEvent::operator=(const UiEvent& other) {
    if (this != &other)
        list_ = other.list_ ? std::make_shared<std::vector<UiBinding>>(*other.list_) : nullptr;
    return *this;
}

const std::vector<UiBinding>& UiEvent::bindings() const {
    static const std::vector<UiBinding> none;
    return list_ ? *list_ : none;
}

// A use count above 1 means a running invoke also holds the list (the event plus one invoke makes
// 2), so it is cloned. Editing in place could reallocate the vector under that loop.
std::vector<UiBinding>& UiEvent::writable() {
    if (!list_)
        list_ = std::make_shared<std::vector<UiBinding>>();
    else if (list_.use_count() > 1)
        list_ = std::make_shared<std::vector<UiBinding>>(*list_);
    return *list_;
}

void UiEvent::add(Component& target, std::string method, Variant argument) {
    writable().push_back({Ref<Component>(target), std::move(method), std::move(argument)});
}

void UiEvent::clear() {
    if (list_) writable().clear();
}

void UiEvent::invoke() const {
    // The local pointer raises the use count that writable tests and keeps the bindings alive
    // after a replacement.
    std::shared_ptr<const std::vector<UiBinding>> running = list_;
    if (!running) return;
    for (const UiBinding& b : *running)
        call(b, b.argument);
}

void UiEvent::invoke(const Variant& argument) const {
    std::shared_ptr<const std::vector<UiBinding>> running = list_;
    if (!running) return;
    for (const UiBinding& b : *running)
        call(b, argument);
}

void UiEvent::call(const UiBinding& b, const Variant& argument) const {
    Component* target = b.target.get();
    if (!target) return;
    // The built-in names are tried only when the component's own call returns false. An int is on
    // when nonzero, so 2 shows the object; an argument that is neither bool nor int counts as off.
    if (target->call(b.method, argument)) return;
    if (b.method == "setActive" || b.method == "setEnabled") {
        bool on = false;
        if (auto* flag = std::get_if<bool>(&argument))
            on = *flag;
        else if (auto* i = std::get_if<int>(&argument))
            on = *i != 0;
        if (b.method == "setActive")
            target->gameObject().setActive(on);
        else
            target->setEnabled(on);
        return;
    }
    log::warning("UI binding on '" + target->gameObject().path() + "': " + target->typeName() +
                 " has no method '" + b.method + "'");
}

void UiEvent::visit(FieldVisitor& v, const char* name) {
    if (!list_) {
        v.beginArray(name, 0);
        v.endArray();
        return;
    }
    // The visitor may write the targets (a copy remapping them).
    std::vector<UiBinding>& bindings = writable();
    v.beginArray(name, bindings.size());
    for (UiBinding& b : bindings) {
        // An empty argument is left out, giving 2 entries; any other gives 3. This size has to
        // agree with the visits below.
        bool hasArgument = !std::holds_alternative<std::monostate>(b.argument);
        v.beginArray(nullptr, hasArgument ? 3 : 2);
        v.visit(nullptr, static_cast<RefBase&>(b.target));
        v.visit(nullptr, b.method);
        std::visit(
            [&](auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, Ref<GameObject>>)
                    v.visit(nullptr, static_cast<RefBase&>(value));
                else if constexpr (!std::is_same_v<T, std::monostate>)
                    v.visit(nullptr, value);
            },
            b.argument);
        v.endArray();
    }
    v.endArray();
}

} // namespace engine

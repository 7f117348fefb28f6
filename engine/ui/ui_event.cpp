#include "engine/ui/ui_event.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

void UiEvent::invoke() const {
    // A binding may change this list (a click that rebuilds its own button); run over a snapshot.
    std::vector<UiBinding> snapshot = bindings;
    for (const UiBinding& b : snapshot)
        call(b, b.argument);
}

void UiEvent::invoke(const Variant& argument) const {
    std::vector<UiBinding> snapshot = bindings;
    for (const UiBinding& b : snapshot)
        call(b, argument);
}

void UiEvent::call(const UiBinding& b, const Variant& argument) const {
    Component* target = b.target.get();
    if (!target) return;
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
    v.beginArray(name, bindings.size());
    for (UiBinding& b : bindings) {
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

// Benches reach into a scene's components by field and type name, whatever their class: the worst
// battle and the soak switch every launcher's "AutoFire" on this way.
#pragma once

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"

#include <cstring>

namespace bench_support {

// Sets every bool field of that name on a component, whatever its class: "AutoFire" on a gun, a bow
// or a prop launcher alike.
class BoolSetter final : public engine::SkippingFieldVisitor {
public:
    using SkippingFieldVisitor::visit;
    BoolSetter(const char* field, bool value) : field_(field), value_(value) {}
    bool found = false;
    void visit(const char* name, bool& value) override {
        if (name && std::strcmp(name, field_) == 0) value = value_, found = true;
    }

private:
    const char* field_;
    bool value_;
};

// Whether the object carries a component of that type name.
inline bool carries(const engine::GameObject& object, const char* typeName) {
    for (const auto& c : object.components())
        if (std::strcmp(c->typeName(), typeName) == 0) return true;
    return false;
}

} // namespace bench_support

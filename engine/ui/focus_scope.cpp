/*
 * Hands a focus scope's three settings to a field visitor by name.
 */
#include "engine/ui/focus_scope.h"

#include "engine/core/game_object.h"

namespace engine {

void FocusScope::fields(FieldVisitor& v) {
    v("modal", modal);
    v("firstSelected", firstSelected);
    v("horizontalArrows", horizontalArrows);
}

} // namespace engine

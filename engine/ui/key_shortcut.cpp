#include "engine/ui/key_shortcut.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"

namespace engine {

void KeyShortcut::fields(FieldVisitor& v) {
    v("key", key);
    v("target", target);
}

void KeyShortcut::update() {
    Input* input = engine().service<Input>();
    if (!input || !target || !input->getKeyDown(key)) return;
    // Only what a click could do: an inactive or locked button ignores its key too.
    if (target->isInteractable()) target->onClick.invoke();
}

} // namespace engine

#include "engine/ui/key_shortcut.h"

#include "engine/ui/button.h"

namespace engine {

void KeyShortcut::fields(FieldVisitor& v) {
    v("key", key);
    v("target", target);
}

void KeyShortcut::press() {
    // Only what a click could do: an inactive or locked button ignores its key too.
    if (target && target->isInteractable()) target->onClick.invoke();
}

} // namespace engine

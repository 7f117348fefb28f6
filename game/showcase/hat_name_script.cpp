/*
 * Copies the worn hat's name, shortened by shownName, into the text component found at start. It
 * reads the dummy's hat every frame, so a hat change needs no notice to this component.
 */
#include "game/showcase/hat_name_script.h"

#include "engine/core/game_object.h"
#include "engine/ui/text_mesh.h"
#include "game/showcase/dummy_script.h"

namespace game {

using namespace engine;

std::string hatNameScript::shownName(std::string_view name) {
    // Walk back over nine UTF-8 characters: continuation bytes (10xxxxxx) belong to the one before.
    size_t end = name.size();
    // "Cap variant1" has twelve characters and leaves "Cap". A shorter name than the suffix runs
    // out inside the loop and gives an empty string.
    for (size_t dropped = 0; dropped < kSuffixLength; ++dropped) {
        if (end == 0) return {};
        --end;
        while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
            --end;
    }
    return std::string(name.substr(0, end));
}

void hatNameScript::fields(FieldVisitor& v) {
    v("text", text);
    v("dummy", dummy);
}

void hatNameScript::start() {
    text = gameObject().getComponent<TextMesh>();
}

void hatNameScript::update() {
    TextMesh* t = text.get();
    DummyScript* d = dummy.get();
    if (!t || !d) return;
    if (const GameObject* hat = d->hat.get()) t->text = shownName(hat->name());
}

} // namespace game

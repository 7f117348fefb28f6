#include "game/services/res_insta.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace game {

using namespace engine;

void ResInsta::fields(FieldVisitor& v) {
    v("MyAsset", MyAsset);
}

std::string ResInsta::templatePath() const {
    const GameObject* parent = gameObject().parent();
    return parent ? parent->name() + "/" + gameObject().name() : std::string();
}

void ResInsta::onEnable() {
    const std::string path = templatePath();
    if (path.empty() || !engine().resources().hasTemplate(path)) return;
    if (GameObject* original = engine().resources().loadTemplate(path))
        MyAsset = engine().instantiate(*original, &gameObject());
}

void ResInsta::onDisable() {
    // Out of play at once (find, updates and every Ref see it gone now); the engine frees it at the end
    // of the frame, which is also safe while the placeholder itself is being torn down.
    if (GameObject* copy = MyAsset.get()) engine().destroy(copy);
    MyAsset = nullptr;
    if (const std::string path = templatePath(); !path.empty()) engine().resources().releaseTemplate(path);
}

} // namespace game

#include "game/showcase/epi_showcase.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"

namespace game {

using namespace engine;

void EpiShowcase::fields(FieldVisitor& v) {
    v("showcaseObjects", showcaseObjects);
    v("nextKey", nextKey);
    v("prevKey", prevKey);
    v("useObjectRotation", useObjectRotation);
    v("rotationObject", rotationObject);
    v("rotationSpeed", rotationSpeed);
    v("index", index);
}

void EpiShowcase::update() {
    if (useObjectRotation && rotationObject)
        rotationObject->transform().rotateAround({0, 1, 0}, rotationSpeed, Space::Self);

    const Input* input = engine().service<Input>();
    if (!input || showcaseObjects.empty()) return;
    const int count = int(showcaseObjects.size());
    // Both keys in one frame: forwards, then back to the object shown before.
    if (input->getKeyDown(nextKey)) show(index + 1 >= count ? 0 : index + 1);
    if (input->getKeyDown(prevKey)) show(index - 1 < 0 ? count - 1 : index - 1);
}

void EpiShowcase::show(int next) {
    // An index the scene left past the list's end (the list shrank) hides nothing.
    if (index >= 0 && index < int(showcaseObjects.size()))
        if (GameObject* shown = showcaseObjects[size_t(index)].get()) shown->setActive(false);
    index = next;
    if (GameObject* now = showcaseObjects[size_t(index)].get()) now->setActive(true);
}

} // namespace game

// EpiShowcase: shows one object of a list at a time and steps through the list with two keys, round
// from the last to the first and back; optionally it turns a display object about its own up axis
// `rotationSpeed` degrees every frame, as a turntable. Nothing is shown or hidden when it starts: the
// scene shows entry 0 first.
#pragma once

#include "engine/core/component.h"
#include "engine/input/key_code.h"

#include <vector>

namespace game {

class EpiShowcase final : public engine::Component {
    ENGINE_COMPONENT(EpiShowcase)
public:
    std::vector<engine::Ref<engine::GameObject>> showcaseObjects;
    engine::KeyCode nextKey = engine::KeyCode::D;
    engine::KeyCode prevKey = engine::KeyCode::A;
    bool useObjectRotation = false;
    engine::Ref<engine::GameObject> rotationObject;
    float rotationSpeed = 0; // degrees a frame, whatever the frame time

    void fields(engine::FieldVisitor& v) override;

    void update() override;

private:
    void show(int next);

    int index = 0;
};

} // namespace game

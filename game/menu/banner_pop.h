// BannerPop: shows a short note, such as the shop's success banner, that pops in each time its
// object is switched on, stays a moment and fades away, switching its object off again. Switching the
// object off and on replays it from the start, so a second purchase in a row is announced again.
//
// What the scene gives it: the note's Text on the same object, and `background`, an image behind it
// (on the parent) that shows only while the note does.
#pragma once

#include "engine/core/component.h"

namespace engine {
class Image;
}

namespace game {

class BannerPop final : public engine::Component {
    ENGINE_COMPONENT(BannerPop)
public:
    engine::Ref<engine::Image> background;
    float popSeconds = 0.18f;  // growing to its size
    float holdSeconds = 1.4f;  // at full size
    float fadeSeconds = 0.35f; // fading away

    void fields(engine::FieldVisitor& v) override;

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void show(float scale, float alpha);

    float _age = 0.0f;
};

} // namespace game

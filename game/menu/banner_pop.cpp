/*
 * Runs a note's pop, hold and fade from one age counter that restarts whenever the object is
 * enabled. Each update adds the frame time, derives a scale and an opacity from the age and hands
 * both to show, then deactivates the object once the fade is over.
 */
#include "game/menu/banner_pop.h"

#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <algorithm>

namespace game {

using namespace engine;

void BannerPop::fields(FieldVisitor& v) {
    v("background", background);
    v("popSeconds", popSeconds);
    v("holdSeconds", holdSeconds);
    v("fadeSeconds", fadeSeconds);
}

void BannerPop::onEnable() {
    _age = 0.0f;
    if (background) background->setEnabled(true);
    show(0.6f, 1.0f);
}

void BannerPop::onDisable() {
    if (background) background->setEnabled(false);
    show(1.0f, 1.0f);
}

void BannerPop::update() {
    _age += float(engine().deltaTime());
    const float grown = popSeconds > 0 ? std::min(_age / popSeconds, 1.0f) : 1.0f;
    // Eased out, with a slight overshoot, so that it lands rather than stops.
    const float t = grown - 1.0f;
    // With t from -1 to 0 the bracket runs from 0 to 1, so the scale goes from 0.6 to 1.0, peaking
    // near 1.02 at about 64% of popSeconds.
    const float scale = 0.6f + 0.4f * (1.0f + 2.2f * t * t * t + 1.2f * t * t);
    const float fading = _age - popSeconds - holdSeconds;
    // The floor of 1e-3 prevents a division by zero when fadeSeconds is 0.
    const float alpha = fading <= 0 ? 1.0f : std::max(0.0f, 1.0f - fading / std::max(fadeSeconds, 1e-3f));
    show(scale, alpha);
    if (fading >= fadeSeconds) gameObject().setActive(false);
}

void BannerPop::show(float scale, float alpha) {
    GameObject* holder = gameObject().parent();
    (holder ? holder : &gameObject())->transform().setLocalScale(glm::vec3(scale, scale, 1.0f));
    if (Text* text = getComponent<Text>()) text->color.a = alpha;
    if (background) background->color.a = 0.9f * alpha;
}

} // namespace game

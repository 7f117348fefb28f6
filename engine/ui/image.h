// A coloured, optionally rounded rectangle showing a sprite (or nothing: a flat panel). A filled image
// shows only part of itself (a progress bar, a radial cooldown), from fillAmount 0 (nothing) to 1.
#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

#include <memory>

namespace engine {

enum class ImageType { Simple, Filled };
// Horizontal fills from the left (origin 0) or the right (1); Vertical from the bottom (0) or the
// top (1); Radial360 clockwise from the top.
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image final : public Graphic {
    ENGINE_COMPONENT(Image)
public:
    std::shared_ptr<const Sprite> sprite;
    float cornerRadius = 0.0f; // reference units
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool preserveAspect = false;

    void fields(FieldVisitor& v) override;
};

} // namespace engine

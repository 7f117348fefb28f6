#include "content/effects/coin_effect.h"

#include "content/models/model_builder.h"
#include "engine/core/engine.h"
#include "game/weapons/helpers/coin_move.h"

namespace content {

using namespace engine;

GameObject* buildCoinEffect(Engine& engine) {
    GameObject* root = engine.createTemplateRoot("coin effect");
    root->addComponent<game::coinMove>();
    // The coin stands on its edge so that its spin about the local up axis flashes its face.
    GameObject* coin = engine.createObject("coin", root);
    PartLook gold{hexColor(0xF2C230), 0.9f, 64.0f, hexColor(0x3A2A00), false};
    addPrimitive(engine, coin, "face", PrimitiveShape::Cylinder, {0, 0, 0}, {0, 0, 90},
                 {0.09f, 0.015f, 0.09f}, gold);
    PartLook rim{hexColor(0xC8961E), 0.6f, 32.0f, {}, false};
    addPrimitive(engine, coin, "rim", PrimitiveShape::Torus, {0, 0, 0}, {0, 0, 90}, {0.09f, 0.09f, 0.09f},
                 rim);
    return root;
}

} // namespace content

// The showcase scene "showcase": a room for looking at models (the hat showcase, a skinned character
// with its clothes and caps, moving props), reached from the menu's OpenShowcase and left by its
// btnBack (or Escape) to the menu.
#pragma once

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace content {

// What every part of the showcase builds in: its camera and its UI canvas.
// Its exhibits stand in three stations along the room, each an empty object on the floor to build
// on, in view of the camera from where it stands.
struct ShowcaseLayout {
    engine::GameObject* camera = nullptr;           // "Main Camera"
    engine::GameObject* canvas = nullptr;           // "Canvas"
    engine::GameObject* hatStation = nullptr;       // "HatStation", in the middle
    engine::GameObject* characterStation = nullptr; // "CharacterStation", on the camera's right
    engine::GameObject* propStation = nullptr;      // "PropStation", on the camera's left
};

// The room, the camera, the light and the way back, which the showcase's exhibits stand in.
ShowcaseLayout buildShowcaseLayout(engine::Engine& engine);

// The whole scene.
void buildShowcaseScene(engine::Engine& engine);

} // namespace content

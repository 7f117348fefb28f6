// The hat showcase at the showcase's HatStation: the posing dummy with a hat on its head and the
// same hat's three variants on a stand beside it, the hat's name above it, and 3D buttons that step
// through the hats ("previewsHat", "nextHat"), put a variant on ("switchHat1".."switchHat3"), change
// the pose ("cambiarPose") and turn the dummy while held ("rotateDummy1", "rotateDummy2").
#pragma once

namespace engine {
class Engine;
}

namespace content {

struct ShowcaseLayout;

void buildHatShowcase(engine::Engine& engine, const ShowcaseLayout& layout);

} // namespace content

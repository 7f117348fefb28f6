// The showcase's character station: a skinned character walking in place, dressed by FGC_addItem
// in a shirt and trousers, with a ChangeCap switcher on its head.
#pragma once

namespace engine {
class Engine;
}

namespace content {

struct ShowcaseLayout;

void buildShowcaseCharacter(engine::Engine& engine, const ShowcaseLayout& layout);

} // namespace content

// The moving props at the showcase's PropStation (a turntable whose exhibits the arrow keys change, a
// toy plane, a crate that slides, a pendulum) and the showcase's tour: the camera turning between the
// stations and the info panels about them.
#pragma once

namespace engine {
class Engine;
}

namespace content {

struct ShowcaseLayout;

void buildShowcaseProps(engine::Engine& engine, const ShowcaseLayout& layout);

} // namespace content

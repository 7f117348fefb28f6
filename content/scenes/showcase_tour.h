// The showcase's tour: the Main Camera's SwapCamE turning it from station to station with its "Next
// Prop" button, and the info panels at the bottom of the screen, one per station, stepped through
// with the PrevPanel and NextPanel buttons.
#pragma once

namespace engine {
class Engine;
}

namespace content {

struct ShowcaseLayout;

void buildShowcaseTour(engine::Engine& engine, const ShowcaseLayout& layout);

} // namespace content

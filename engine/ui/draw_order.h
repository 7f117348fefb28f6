// The order in which canvases draw their graphics, shared by the renderer and the event system so
// that what the player sees on top is what the pointer hits: canvases by sortingOrder, ties in
// hierarchy order; inside a canvas, hierarchy order (parents before children, siblings in order).
// Only active objects and enabled components count; a canvas inside another is a tree of its own
// with its own sortingOrder, and a disabled canvas hides its whole tree.
#pragma once

#include <vector>

namespace engine {

class Canvas;
class Engine;
class Graphic;

struct CanvasGraphics {
    Canvas* canvas = nullptr;
    std::vector<Graphic*> graphics; // back to front
};

std::vector<CanvasGraphics> canvasesInDrawOrder(const Engine& engine);
// All of them flattened, back to front.
std::vector<Graphic*> graphicsInDrawOrder(const Engine& engine);

// The same into lists the caller keeps (their old contents replaced): the renderer asks every
// frame and the event system at every pointer move, and kept lists cost the heap nothing once warm.
void canvasesInDrawOrder(const Engine& engine, std::vector<CanvasGraphics>& out);
void graphicsInDrawOrder(const Engine& engine, std::vector<CanvasGraphics>& scratch,
                         std::vector<Graphic*>& out);

} // namespace engine

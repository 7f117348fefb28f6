// The services the game runs on, and the one place that picks the libraries behind them: input and
// UI events, Bullet physics, OpenAL audio, opening links, OpenGL drawing in a window or no drawing
// headless, and the game's own advertising service.
#pragma once

namespace engine {
class DesktopPlatform;
class Engine;
} // namespace engine

namespace app {

// Input, UI events, the game controller's pointer, physics, audio (the silent loopback device when
// headless) and the URL opener (the system's in a window, the log headless).
void addCoreServices(engine::Engine& engine, bool headless);

// The OpenGL renderer for an open window (its context must be current: DesktopPlatform::open leaves
// it so), else the headless renderer that draws nothing but still answers for icons.
void addRenderer(engine::Engine& engine, engine::DesktopPlatform* window);

// The game's own advertising service; `--no-ads` makes it report that ads are not supported.
void addAdService(engine::Engine& engine, bool adsAllowed);

// F12 saves a screenshot to the pictures folder, named after the product. Add it after the renderer,
// which must have drawn the frame it reads.
void addScreenshotKey(engine::Engine& engine);

} // namespace app

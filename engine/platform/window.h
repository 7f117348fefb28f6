// A window that the desktop loop drives once a frame: its events in, the drawn frame out. The SDL
// window (engine/platform/sdl) is the one we have; the loop and the rest of the engine know only this.
#pragma once

#include <glm/glm.hpp>
#include <string>

namespace engine {

class Engine;

// How the program wants its window; the title is the product's, which only app/ knows.
struct WindowOptions {
    std::string title;
    bool fullscreen = false;
    glm::ivec2 size{1280, 720};
};

class Window {
public:
    virtual ~Window() = default;

    // Feeds this frame's window events to the engine (Input service, screen size). False once the
    // window was closed or the system asked the game to quit.
    virtual bool pumpEvents(Engine& engine) = 0;
    // Shows what was drawn this frame.
    virtual void present() = 0;
    // The display's refresh rate in Hz (60 when it does not say).
    virtual int refreshRate() const = 0;
    // Whether presenting waits for the display; without that the loop keeps the rate itself.
    virtual bool hasVsync() const = 0;
};

} // namespace engine

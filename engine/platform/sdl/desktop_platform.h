// The desktop window on SDL2: a resizable "Ragdoll Range" window with an OpenGL 3.3 core context,
// fullscreen on request or with F11, and the bridge from SDL's mouse, touch and key events to the
// engine's Input service. The app drives it once a frame: pumpEvents → engine.frame → present.
// Nothing of SDL or GL shows in this header, so the app includes it freely.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace engine {

class Engine;

class DesktopPlatform {
public:
    DesktopPlatform();
    ~DesktopPlatform();
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    // Opens the window and its GL context. False with a clear message in the log (and in error())
    // when there is no display or no suitable OpenGL; never a crash.
    bool open(bool fullscreen = false, glm::ivec2 size = {1280, 720});
    bool isOpen() const;
    const std::string& error() const { return error_; }

    // Adds the OpenGL renderer service to the engine; call after open(). False when not open.
    bool addRenderer(Engine& engine);

    // Feeds this frame's window events to the engine (Input service, screen size). False once the
    // window was closed or the system asked the game to quit.
    bool pumpEvents(Engine& engine);
    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }

    void setFullscreen(bool fullscreen);
    bool isFullscreen() const;
    glm::ivec2 drawableSize() const;
    // The display's refresh rate in Hz (60 when it does not say).
    int refreshRate() const;
    // Whether swapping waits for the display (under Xvfb it does not, and the loop paces itself).
    bool hasVsync() const { return vsync_; }

    // Writes what is drawn this frame (the back buffer: call before present) to a PNG file.
    bool saveScreenshot(const std::string& path);
    void present();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string error_;
    bool quit_ = false;
    bool vsync_ = false;
};

} // namespace engine

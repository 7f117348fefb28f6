// The desktop window on SDL2: a resizable window with an OpenGL 3.3 core context, titled as the
// program asks, fullscreen on request or with F11, and the bridge from SDL's mouse, touch, key and
// game controller events (sdl_gamepads.h) to the engine's Input service; the system's mouse cursor
// hides while the controller's pointer (pad_pointer.h) is drawn. The app drives it once a frame:
// pumpEvents → engine.frame → present. Nothing of SDL or GL shows in this header, so the app
// includes it freely.
#pragma once

#include "engine/platform/window.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace engine {

class Engine;

class DesktopPlatform final : public Window {
public:
    DesktopPlatform();
    ~DesktopPlatform() override;
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    // Opens the window and makes its GL context current, so that a renderer can be made next.
    // False with a clear message in the log (and in error()) when there is no display or no
    // suitable OpenGL; never a crash.
    bool open(const WindowOptions& options = {});
    bool isOpen() const;
    const std::string& error() const { return error_; }

    bool pumpEvents(Engine& engine) override;
    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }

    void setFullscreen(bool fullscreen);
    bool isFullscreen() const;
    glm::ivec2 drawableSize() const;
    int refreshRate() const override;
    // Under Xvfb swapping does not wait, and the loop paces itself.
    bool hasVsync() const override { return vsync_; }
    void present() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string error_;
    bool quit_ = false;
    bool vsync_ = false;
};

} // namespace engine

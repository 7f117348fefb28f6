// The screenshot key: F12, in any scene, writes the finished frame as a PNG to the player's pictures
// folder (pictures_folder.h) under a new time-stamped name (screenshot.h), logs where, and shows a
// short note drawn with the UI over everything for `noteSeconds` of the frames' own time ("Screenshot
// saved", or why not). A scene load takes the note's objects away with the scene; the note comes
// back over the new scene until its time is up. Headless, where nothing is drawn, the key logs that
// there is no picture to save.
//
// Add it after the renderer: it reads the frame in its endFrame, once everything is drawn (the
// immediate-mode GUI too), and before it is presented. The note itself shows from the next frame on,
// so it is never in the picture.
#pragma once

#include "engine/core/ref.h"
#include "engine/core/service.h"

#include <functional>
#include <string>

namespace engine {

class Engine;
class GameObject;

struct ScreenshotKeyOptions {
    std::string key = "f12";
    std::string filePrefix = "screenshot"; // the product's name, as file names go
    // The note's words, asked for at each press, so that they can follow a language chosen meanwhile.
    std::function<std::string()> savedText = [] { return std::string("Screenshot saved"); };
    std::function<std::string()> failedText = [] { return std::string("Screenshot not saved"); }; // then ": " and the reason
    double noteSeconds = 2.0;
    std::function<std::string()> folder; // the pictures folder; none: picturesFolder()
};

class ScreenshotKey final : public Service {
public:
    ScreenshotKey(Engine& engine, ScreenshotKeyOptions options = {});

    void input() override;
    void endFrame() override;

    // The note's text while it shows (its objects may be waiting for the next scene); empty otherwise.
    const std::string& note() const { return noteText_; }

private:
    void showNote();

    Engine& engine_;
    ScreenshotKeyOptions options_;
    bool wanted_ = false;
    std::string noteText_;
    bool noteFailed_ = false;
    double noteUntil_ = 0;
    Ref<GameObject> noteObject_;
};

} // namespace engine

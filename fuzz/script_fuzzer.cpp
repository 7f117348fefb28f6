// The automation script runner, fed arbitrary bytes as a script, with the engine's own commands, a
// small scene of UI controls to click, slide and find, and the controller's pointer. Every input gets
// a fresh engine. A script that fails must say which line and why; time is capped per input so that
// "wait 86400" stays quick.
#include "engine/automation/script_runner.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/pad_pointer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "fuzz/fuzz_check.h"

#include <csignal>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

namespace {

// Enough for a few short waits; a script that wants more is stopped as a signal would stop it.
constexpr int kFramesPerInput = 600;

void buildScene(engine::Engine& e) {
    using namespace engine;
    GameObject* canvas = e.createObject("Canvas");
    canvas->addComponent<Canvas>();
    GameObject* ok = e.createObject("Ok", canvas);
    auto* rt = ok->addComponent<RectTransform>();
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {100, 40};
    ok->addComponent<Image>();
    ok->addComponent<Button>();
    GameObject* label = e.createObject("Label", canvas);
    label->addComponent<RectTransform>();
    label->addComponent<Text>()->text = "Привет";
    GameObject* slider = e.createObject("MusicSlider", canvas);
    slider->addComponent<RectTransform>();
    slider->addComponent<Slider>()->setMaxValue(10);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Engine engine;
    engine.setFixedDeltaTime(1.0 / 60.0);
    engine.addService(std::make_unique<engine::Input>(engine));
    engine.addService(std::make_unique<engine::EventSystem>(engine));
    engine.addService(std::make_unique<engine::PadPointer>(engine)); // `pad` and `stick` point with it
    engine.registerScene("main", buildScene);
    engine.registerScene("other", [](engine::Engine& e) { e.createObject("Elsewhere"); });
    engine.loadScene("main");

    volatile std::sig_atomic_t outOfTime = 0;
    int frames = 0;
    std::ostringstream out, err;
    engine::ScriptRunner runner(
        engine,
        [&] {
            engine.frame(1.0 / 60.0);
            if (++frames >= kFramesPerInput) outOfTime = 1;
        },
        out, err);
    runner.stopWhen(&outOfTime);

    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    const int status = runner.run(script);
    const std::string message = err.str();
    if (status != 0 && status != 2) fuzz::fail("the run ends with 0 or 2", message);
    if (status == 0) {
        if (!message.empty()) fuzz::fail("a script that ran says nothing on err", message);
        return 0;
    }
    // Exactly one line: "script line N: reason".
    if (message.empty() || message.back() != '\n') fuzz::fail("the failure ends with a line break", message);
    std::string line = message.substr(0, message.size() - 1);
    size_t colon = line.find(": ");
    if (!line.starts_with("script line ") || colon == std::string::npos)
        fuzz::fail("the failure names its line", message);
    fuzz::expectClearMessage(line, line.substr(0, colon + 2));
    return 0;
}

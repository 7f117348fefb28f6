// Shared scaffolding of the UI tests: an engine with Input and EventSystem, a canvas, and builders
// for rects placed by their top-left corner in reference units (pixels at 1280×720).
#pragma once

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/touch_area.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace uitest {

using namespace engine;

// Receives UI bindings and writes down every call, in order.
class Receiver final : public Component {
    ENGINE_COMPONENT(Receiver)
public:
    std::vector<std::string> calls;
    // Registers one method per argument shape: none, int, string, float and bool. A method added
    // to the class stays out of the table until it gets its own bind line here.
    static void bindMethods(MethodTable& t) {
        t.bind("hit", &Receiver::hit);
        t.bind("add", &Receiver::add);
        t.bind("label", &Receiver::label);
        t.bind("volume", &Receiver::volume);
        t.bind("flag", &Receiver::flag);
    }
    void hit() { calls.push_back("hit"); }
    void add(int n) { calls.push_back("add " + std::to_string(n)); }
    void label(std::string s) { calls.push_back("label " + s); }
    // std::to_string gives a float six decimals, so volume(0.5f) is logged as "volume 0.500000"
    // and a test has to compare with that text.
    void volume(float v) { calls.push_back("volume " + std::to_string(v)); }
    void flag(bool on) { calls.push_back(on ? "flag on" : "flag off"); }
};

// Writes down the pointer and mouse entry points it gets, prefixed with its object's name.
class PointerProbe final : public Component {
    ENGINE_COMPONENT(PointerProbe)
public:
    // Borrowed, so the vector must outlive the probe's last callback. Probes that share one vector
    // leave a single record ordered across objects; while this is null, put() drops the entry.
    std::vector<std::string>* log = nullptr;
    void put(const char* what) {
        if (log) log->push_back(gameObject().name() + "." + what);
    }
    void onPointerDown(const PointerEvent&) override { put("down"); }
    void onPointerUp(const PointerEvent&) override { put("up"); }
    void onPointerExit(const PointerEvent&) override { put("exit"); }
    void onPointerClick(const PointerEvent&) override { put("click"); }
    void onMouseDown() override { put("mouseDown"); }
    void onMouseDrag() override { put("mouseDrag"); }
    void onMouseUp() override { put("mouseUp"); }
};

constexpr double kDt = 1.0 / 60.0;

struct UiScene : ::testing::Test {
    Engine engine;
    // Borrowed pointers like the ones below: the engine owns what they point to.
    Input* input = nullptr;
    EventSystem* events = nullptr;
    GameObject* canvasObject = nullptr;

    // A derived fixture that overrides this must call it before using the helpers, since the
    // pointers above stay null until it has run.
    void SetUp() override {
        auto in = std::make_unique<Input>(engine);
        // Taken before the move, which leaves the unique_ptr empty.
        input = in.get();
        engine.addService(std::move(in));
        auto es = std::make_unique<EventSystem>(engine);
        events = es.get();
        engine.addService(std::move(es));
        canvasObject = makeCanvas("Canvas");
    }

    GameObject* makeCanvas(const char* name, int sortingOrder = 0) {
        GameObject* o = engine.createObject(name);
        o->addComponent<Canvas>()->sortingOrder = sortingOrder;
        return o;
    }

    // A rect anchored at its parent's top-left corner.
    GameObject* rect(const char* name, GameObject* parent, glm::vec2 topLeft, glm::vec2 size) {
        // A null parent means the canvas made in SetUp, so a rect for a second canvas has to name
        // that canvas as its parent.
        GameObject* o = engine.createObject(name, parent ? parent : canvasObject);
        auto* rt = o->addComponent<RectTransform>();
        // With the anchors and pivot in one corner, sizeDelta is the whole size and
        // anchoredPosition the corner itself: topLeft {100, 50} with size {200, 40} spans x 100 to
        // 300 and y 50 to 90 in the parent.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = topLeft;
        rt->sizeDelta = size;
        return o;
    }
    GameObject* panel(const char* name, GameObject* parent, glm::vec2 topLeft, glm::vec2 size) {
        GameObject* o = rect(name, parent, topLeft, size);
        o->addComponent<Image>();
        return o;
    }
    Button* button(const char* name, GameObject* parent, glm::vec2 topLeft, glm::vec2 size) {
        GameObject* o = panel(name, parent, topLeft, size);
        return o->addComponent<Button>();
    }

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            engine.frame(kDt);
    }
    // Queues the event and then runs one frame, so a test can check the outcome right after the
    // call. The pointer stays down until release().
    void press(glm::vec2 p) {
        input->queuePointer(PointerAction::Down, p);
        frames();
    }
    void drag(glm::vec2 p) {
        input->queuePointer(PointerAction::Move, p);
        frames();
    }
    void release(glm::vec2 p) {
        input->queuePointer(PointerAction::Up, p);
        frames();
    }
    // Down and up go into separate frames, so a tap moves time on by two steps of kDt.
    void tap(glm::vec2 p) {
        press(p);
        release(p);
    }
};

} // namespace uitest

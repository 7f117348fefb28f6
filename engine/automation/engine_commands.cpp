/*
 * Implements the engine's script commands as small functions that take a ScriptCall. Each one
 * checks its words first, then acts on the engine through a service, an object or the runner, and
 * a bad argument ends the command with a message before anything is queued or changed. Pointer,
 * wheel, key and controller commands only queue events on Input, so they take effect when a later
 * frame reads them; some commands run a frame themselves through call.runner. Queries write one
 * line of JSON to call.out(). The functions are private to this file and are reached only through
 * the table at the end.
 */
#include "engine/automation/engine_commands.h"

#include "engine/automation/json_dump.h"
#include "engine/automation/json_text.h"
#include "engine/automation/script_keys.h"
#include "engine/automation/script_runner.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_mesh.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

namespace engine {
namespace {

using nlohmann::json;

// The whole string has to be a number: for "12x" from_chars stops at the x, so p is not the end
// and the parse fails. An empty string or a value too large for long long fails through ec, and
// out is then left unset, so callers test the result before they read it.
bool parseInt(const std::string& s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool parseNumber(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // An empty string needs its own test, because strtod consumes nothing and end would equal the
    // end of the string. The isfinite test turns away "inf", "nan" and overflow such as 1e999, so
    // the range checks of the callers compare real numbers.
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

// Clicks from a script happen inside the next frame's input phase, as a real click would: a handler
// that loads a scene then gets the usual end-of-frame load instead of pulling the scene away under
// the button that is still calling it.
class ScriptedClicks final : public Service {
public:
    // Held as Ref and resolved only when the click is delivered, so an entry whose object no
    // longer resolves is skipped.
    std::vector<Ref<GameObject>> pending;
    void input() override {
        // The list is moved out before any handler runs, so a click queued by a handler goes to
        // the next input phase and cannot disturb this loop. The clear() is there because a
        // moved-from vector has no guaranteed contents.
        auto clicks = std::move(pending);
        pending.clear();
        for (auto& r : clicks)
            if (GameObject* o = r.get())
                if (auto* events = o->engine().service<EventSystem>()) events->click(*o);
    }
};

// Both conditions count: an interactable control under an inactive parent is refused, and so is an
// active object without a Selectable.
bool isClickable(const GameObject& o) {
    if (!o.activeInHierarchy()) return false;
    auto* s = o.getComponent<Selectable>();
    return s && s->isInteractable();
}

// Records the failure itself, so a caller that gets nullptr just returns false.
Input* inputOf(ScriptCall& call) {
    Input* input = call.engine().service<Input>();
    if (!input) call.fail("no input service");
    return input;
}

// A UI control's rect centre; else, for an object with a collider (a 3D button), the collider's centre
// as the camera sees it, so that the press reaches it through the pointer's own pick as a finger's
// would; else the object's world position.
bool screenPointOf(ScriptCall& call, GameObject& o, glm::vec2& out) {
    if (auto* rt = o.getComponent<RectTransform>()) {
        Rect r = rt->screenRect();
        // A rect at x 100 with width 40 gives x 120.
        out = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        return true;
    }
    Camera* cam = Camera::main(call.engine());
    if (!cam) return call.fail("no camera tagged MainCamera to aim at '" + o.path() + "'");
    const auto* collider = o.getComponent<Collider>();
    // The collider's centre is in the object's local space, so it goes through the transform
    // before the camera projects it.
    const glm::vec3 aim = collider ? o.transform().transformPoint(collider->center) : o.transform().position();
    glm::vec3 s = cam->worldToScreenPoint(aim);
    // A point at or behind the camera plane has no usable pixel, so the depth is tested before x
    // and y are handed out.
    if (s.z <= 0) return call.fail("'" + o.path() + "' is behind the camera");
    out = {s.x, s.y};
    return true;
}

// --- Scenes and time ---------------------------------------------------------------------------

bool load(ScriptCall& call) {
    if (!call.expectArgs(1)) return false;
    // Checked up front so that a misspelled name fails at this command, with the name in the
    // message.
    if (!call.engine().hasScene(call.arg(0))) return call.fail("unknown scene '" + call.arg(0) + "'");
    call.engine().loadScene(call.arg(0));
    return true;
}

// Nothing in the game lasts a simulated day; a longer wait is a typo (1e9) that would keep the run
// busy for weeks.
constexpr double kLongestWait = 24 * 60 * 60;
constexpr long long kMostFrames = 24 * 60 * 60 * 60; // a day of 1/60 s frames

bool frames(ScriptCall& call) {
    long long count;
    if (!call.expectArgs(1)) return false;
    // parseInt comes first in the condition because count has no value until it succeeds. Zero is
    // accepted.
    if (!parseInt(call.arg(0), count) || count < 0 || count > kMostFrames)
        return call.fail("frames needs a whole number from 0 to " + std::to_string(kMostFrames) +
                         " (a simulated day), got '" + call.arg(0) + "'");
    call.runner.runFrames(count);
    return true;
}

bool wait(ScriptCall& call) {
    double seconds;
    if (!call.expectArgs(1)) return false;
    if (!parseNumber(call.arg(0), seconds) || seconds < 0 || seconds > kLongestWait)
        return call.fail("wait needs seconds from 0 to " + std::to_string(int(kLongestWait)) +
                         " (a simulated day), got '" + call.arg(0) + "'");
    Engine& engine = call.engine();
    // The small slack absorbs rounding in the summed frame times. With frames of 1/60 s, wait 0.5
    // should take 30 frames; if the clock then read a hair under the target, a 31st would run
    // without it. For wait 0 the target already lies in the past, so no frame runs.
    double until = engine.frameTime() + seconds - 1e-9;
    while (engine.frameTime() < until)
        if (!call.runner.runFrames(1)) break;
    return true;
}

// --- Pointer and keys --------------------------------------------------------------------------

// press, drag, release and tap at a screen pixel.
bool pointerAt(ScriptCall& call, std::initializer_list<PointerAction> actions) {
    double x, y;
    if (!call.expectArgs(2)) return false;
    if (!parseNumber(call.arg(0), x) || !parseNumber(call.arg(1), y))
        return call.fail("expected pixel coordinates, got '" + call.arg(0) + " " + call.arg(1) + "'");
    Input* input = inputOf(call);
    if (!input) return false;
    bool first = true;
    // A frame runs between two actions but not before the first or after the last. A tap therefore
    // queues Down, runs one frame, then queues Up, which waits for the next frame the script runs.
    // Queued together, both would reach the same frame.
    for (PointerAction action : actions) {
        if (!first) call.runner.runFrames(1);
        input->queuePointer(action, {float(x), float(y)});
        first = false;
    }
    return true;
}

bool press(ScriptCall& call) {
    return pointerAt(call, {PointerAction::Down});
}
bool drag(ScriptCall& call) {
    return pointerAt(call, {PointerAction::Move});
}
bool release(ScriptCall& call) {
    return pointerAt(call, {PointerAction::Up});
}
bool tap(ScriptCall& call) {
    return pointerAt(call, {PointerAction::Down, PointerAction::Up});
}

// A turn of the wheel by N notches over a pixel (positive away from the player, as SDL counts): the
// pointer moves there first, as a real mouse would have.
constexpr long long kMostNotches = 1000;

bool scroll(ScriptCall& call) {
    double x, y;
    long long notches;
    if (!call.expectArgs(3)) return false;
    if (!parseNumber(call.arg(0), x) || !parseNumber(call.arg(1), y))
        return call.fail("expected pixel coordinates, got '" + call.arg(0) + " " + call.arg(1) + "'");
    // Only whole notches parse, so 1.5 is refused. The limit also keeps the count exact when it is
    // turned into a float below.
    if (!parseInt(call.arg(2), notches) || notches < -kMostNotches || notches > kMostNotches)
        return call.fail("scroll needs whole notches from -" + std::to_string(kMostNotches) + " to " +
                         std::to_string(kMostNotches) + ", got '" + call.arg(2) + "'");
    Input* input = inputOf(call);
    if (!input) return false;
    input->queuePointer(PointerAction::Move, {float(x), float(y)});
    input->queueScroll(float(notches));
    return true;
}

// press-on and tap-on: at the screen point of an object (screenPointOf).
bool pointerOn(ScriptCall& call, bool thenRelease) {
    // The path may name a UI control or a 3D object; screenPointOf picks the pixel for either.
    GameObject* o = call.object(false);
    glm::vec2 p;
    if (!o || !screenPointOf(call, *o, p)) return false;
    Input* input = inputOf(call);
    if (!input) return false;
    // The pixel is worked out once, before the frame runs. The release goes to the same place even
    // if the press moves or destroys the object, and o is not touched after the frame.
    input->queuePointer(PointerAction::Down, p);
    if (thenRelease) {
        call.runner.runFrames(1);
        input->queuePointer(PointerAction::Up, p);
    }
    return true;
}

bool pressOn(ScriptCall& call) {
    return pointerOn(call, false);
}
bool tapOn(ScriptCall& call) {
    return pointerOn(call, true);
}

bool key(ScriptCall& call) {
    if (!call.expectArgs(1)) return false;
    if (!isScriptKey(call.arg(0)))
        return call.fail("unknown key '" + call.arg(0) + "' (keys are " + scriptKeysHint() + ")");
    Input* input = inputOf(call);
    if (!input) return false;
    // Only the key-down is queued here. The runner is asked to queue the release, so a script
    // needs no second command to let go of the key.
    input->queueKey(call.arg(0), true);
    call.runner.releaseKeyAfterNextFrame(call.arg(0));
    return true;
}

// --- Game controller ---------------------------------------------------------------------------

// A controller button down or up, by SDL's name for it: the same feeding as a real controller's, so a
// script plays exactly as a player holding one would.
bool pad(ScriptCall& call) {
    if (!call.expectArgs(2)) return false;
    const std::optional<PadButton> button = padButtonOf(call.arg(0));
    if (!button)
        return call.fail("unknown gamepad button '" + call.arg(0) + "' (buttons are " + padButtonNames() +
                         ")");
    const std::string& how = call.arg(1);
    if (how != "down" && how != "up") return call.fail("pad needs down or up, got '" + how + "'");
    Input* input = inputOf(call);
    if (!input) return false;
    // Nothing here queues the opposite event, so a script that sends down has to send up as well.
    input->queuePadButton(*button, how == "down");
    return true;
}

// The left stick held at X, Y until the next `stick`: x to the right, y down, each from -1 to 1.
bool stick(ScriptCall& call) {
    double x, y;
    if (!call.expectArgs(2)) return false;
    // Each axis is limited on its own, so a corner such as 1 1 is accepted although its length is
    // about 1.41.
    if (!parseNumber(call.arg(0), x) || !parseNumber(call.arg(1), y) || std::abs(x) > 1 || std::abs(y) > 1)
        return call.fail("stick needs X and Y from -1 to 1, got '" + call.arg(0) + " " + call.arg(1) + "'");
    Input* input = inputOf(call);
    if (!input) return false;
    // Both axes are sent every time, so stick 0 0 centres the stick whatever came before.
    input->queuePadAxis(PadAxis::LeftX, float(x));
    input->queuePadAxis(PadAxis::LeftY, float(y));
    return true;
}

// --- UI controls -------------------------------------------------------------------------------

bool click(ScriptCall& call) {
    // The path is taken from rest, not from a single word, so it may contain spaces.
    if (call.rest.empty()) return call.usageError();
    Engine& engine = call.engine();
    // Tested here because ScriptedClicks::input() drops a click without a message when there is no
    // event system.
    if (!engine.service<EventSystem>()) return call.fail("no event system");
    GameObject* target = nullptr;
    // The first match that can be clicked wins. The callback cannot stop the walk, so the !target
    // test makes the remaining visits do nothing. An inactive control with the same path is passed
    // over and does not hide a usable one.
    engine.forEachObject(
        [&](GameObject& o) {
            if (!target && Engine::matchesPath(o, call.rest) && isClickable(o)) target = &o;
        },
        false);
    if (!target) return call.fail("no active, interactable control matches '" + call.rest + "'");
    // The service is added at the first click and reused afterwards. The raw pointer is taken
    // before ownership moves to the engine and stays good, since moving a unique_ptr does not move
    // the object.
    auto* clicks = engine.service<ScriptedClicks>();
    if (!clicks) {
        auto service = std::make_unique<ScriptedClicks>();
        clicks = service.get();
        engine.addService(std::move(service));
    }
    clicks->pending.emplace_back(target);
    // The click is delivered in this frame's input phase, so the next script command sees what the
    // handler did.
    call.runner.runFrames(1);
    return true;
}

bool slide(ScriptCall& call) {
    if (call.argCount() < 2) return call.usageError();
    double value;
    // The value is the last word and everything before it is the path, which may contain spaces.
    const std::string& last = call.words.back();
    if (!parseNumber(last, value)) return call.fail("slide needs a number, got '" + last + "'");
    // Cuts at the last blank, then trims the blanks left at the end. "Menu/Volume  0.5" with two
    // spaces becomes "Menu/Volume " and then "Menu/Volume". This relies on rest ending with the
    // value itself.
    std::string path = call.rest.substr(0, call.rest.find_last_of(" \t"));
    path.erase(path.find_last_not_of(" \t") + 1);
    GameObject* o = call.runner.findObject(path, false);
    if (!o) return call.fail("no object matches '" + path + "'");
    auto* slider = o->getComponent<Slider>();
    if (!slider) return call.fail("'" + o->path() + "' has no Slider");
    slider->setValue(float(value));
    return true;
}

// --- Queries -----------------------------------------------------------------------------------

bool pref(ScriptCall& call) {
    if (!call.expectArgs(1)) return false;
    PrefsStore& prefs = call.engine().prefs();
    json j;
    j["key"] = call.arg(0);
    // hasKey is asked first so that a missing key prints null and cannot be mistaken for a stored
    // number.
    j["value"] = prefs.hasKey(call.arg(0)) ? json(prefs.getInt(call.arg(0))) : json(nullptr);
    call.out() << jsonText(j) << std::endl;
    return true;
}

bool prefs(ScriptCall& call) {
    if (!call.expectArgs(0)) return false;
    // Starts as an object so that an empty store prints {} and not null.
    json j = json::object();
    for (auto& [k, v] : call.engine().prefs().all())
        j[k] = v;
    call.out() << jsonText(j) << std::endl;
    return true;
}

bool find(ScriptCall& call) {
    GameObject* o = call.object(true);
    if (!o) return false;
    call.out() << objectJson(*o, false) << std::endl;
    return true;
}

bool tagged(ScriptCall& call) {
    if (!call.expectArgs(1)) return false;
    // objectJson returns finished JSON text, so the array is joined by hand, with a comma before
    // each element but the first. No matches print [].
    std::string s = "[";
    bool first = true;
    for (GameObject* o : call.engine().findAllWithTag(call.arg(0))) {
        s += (first ? "" : ",") + objectJson(*o, false);
        first = false;
    }
    call.out() << s << "]" << std::endl;
    return true;
}

bool dump(ScriptCall& call) {
    if (!call.expectArgs(0)) return false;
    call.out() << sceneJson(call.engine()) << std::endl;
    return true;
}

bool text(ScriptCall& call) {
    GameObject* o = call.object(true);
    if (!o) return false;
    json j;
    j["path"] = o->path();
    // Text is tried first, so an object that also has a TextMesh reports the Text.
    if (auto* t = o->getComponent<Text>())
        j["text"] = t->text;
    else if (auto* tm = o->getComponent<TextMesh>())
        j["text"] = tm->text;
    else
        return call.fail("'" + o->path() + "' has no text");
    call.out() << jsonText(j) << std::endl;
    return true;
}

bool time(ScriptCall& call) {
    if (!call.expectArgs(0)) return false;
    json j;
    // The same clock that wait measures against.
    j["time"] = call.engine().frameTime();
    j["frames"] = call.engine().frameCount();
    call.out() << jsonText(j) << std::endl;
    return true;
}

// The keyboard focus: the focused control's path (null when none) and whether its highlight shows.
bool focus(ScriptCall& call) {
    if (!call.expectArgs(0)) return false;
    const auto* events = call.engine().service<EventSystem>();
    if (!events) return call.fail("no event system");
    const GameObject* focused = events->focus().focused();
    json j;
    j["focused"] = focused ? json(focused->path()) : json(nullptr);
    j["shown"] = events->focus().isShown();
    call.out() << jsonText(j) << std::endl;
    return true;
}

// Each row holds the word a script types, its usage and its function. A new command has to be
// added here to be reachable.
constexpr ScriptCommand kCommands[] = {
    {"load", "load NAME", load},
    {"frames", "frames N", frames},
    {"wait", "wait SECONDS", wait},
    {"press", "press X Y", press},
    {"drag", "drag X Y", drag},
    {"release", "release X Y", release},
    {"tap", "tap X Y", tap},
    {"scroll", "scroll X Y N", scroll},
    {"press-on", "press-on PATH", pressOn},
    {"tap-on", "tap-on PATH", tapOn},
    {"click", "click PATH", click},
    {"key", "key NAME", key},
    {"pad", "pad BUTTON down|up", pad},
    {"stick", "stick X Y", stick},
    {"slide", "slide PATH VALUE", slide},
    {"pref", "pref KEY", pref},
    {"prefs", "prefs", prefs},
    {"find", "find PATH", find},
    {"tagged", "tagged TAG", tagged},
    {"dump", "dump", dump},
    {"text", "text PATH", text},
    {"time", "time", time},
    {"focus", "focus", focus},
};

} // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const ScriptCommand> engineCommands() {
    return kCommands;
}

} // namespace engine

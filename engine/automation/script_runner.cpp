#include "engine/automation/script_runner.h"

#include "engine/automation/json_dump.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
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
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

namespace engine {
namespace {

std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

bool parseInt(const std::string& s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool parseNumber(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

// Everything after the command word, so that names with spaces ("playerPoint (1)") work.
std::string rest(const std::string& line, const std::string& command) {
    size_t at = line.find(command);
    std::string r = line.substr(at + command.size());
    size_t b = r.find_first_not_of(" \t");
    size_t e = r.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : r.substr(b, e - b + 1);
}

// Clicks from a script happen inside the next frame's input phase, as a real click would: a handler
// that loads a scene then gets the usual end-of-frame load instead of pulling the scene away under
// the button that is still calling it.
class ScriptedClicks final : public Service {
public:
    std::vector<Ref<GameObject>> pending;
    void input() override {
        auto clicks = std::move(pending);
        pending.clear();
        for (auto& r : clicks)
            if (GameObject* o = r.get())
                if (auto* events = o->engine().service<EventSystem>()) events->click(*o);
    }
};

bool isClickable(const GameObject& o) {
    if (!o.activeInHierarchy()) return false;
    auto* s = o.getComponent<Selectable>();
    return s && s->isInteractable();
}

} // namespace

ScriptRunner::ScriptRunner(Engine& engine, std::function<void()> runFrame, std::ostream& out,
                           std::ostream& err)
    : engine_(engine), runFrame_(std::move(runFrame)), out_(out), err_(err) {
    if (!engine_.service<ScriptedClicks>()) engine_.addService(std::make_unique<ScriptedClicks>());
}

void ScriptRunner::addCommand(std::string name, Command command) {
    commands_.emplace_back(std::move(name), std::move(command));
}

bool ScriptRunner::fail(int lineNumber, const std::string& reason) {
    err_ << "script line " << lineNumber << ": " << reason << std::endl;
    return false;
}

void ScriptRunner::frames(int n) {
    for (int i = 0; i < n; ++i) {
        runFrame_();
        if (!keysToRelease_.empty()) {
            Input* input = engine_.service<Input>();
            for (auto& k : keysToRelease_)
                if (input) input->queueKey(k, false);
            keysToRelease_.clear();
        }
    }
}

GameObject* ScriptRunner::resolve(const std::string& path, int lineNumber, bool includeInactive) {
    // Active objects first, so that "Text" finds the visible one before a hidden namesake.
    GameObject* o = engine_.find(path, false);
    if (!o && includeInactive) o = engine_.find(path, true);
    if (!o) fail(lineNumber, "no object matches '" + path + "'");
    return o;
}

int ScriptRunner::run(std::istream& script) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        if (!runCommand(line, number)) return 2;
    }
    return 0;
}

bool ScriptRunner::runCommand(const std::string& line, int n) {
    using nlohmann::json;
    std::vector<std::string> w = split(line);
    const std::string& cmd = w[0];
    auto needArgs = [&](size_t count, const char* usage) {
        if (w.size() != count + 1) return fail(n, std::string("usage: ") + usage);
        return true;
    };
    // The object named by the rest of the line: a path may hold spaces.
    auto objectArg = [&](bool includeInactive) -> GameObject* {
        const std::string path = rest(line, cmd);
        if (path.empty()) {
            fail(n, "usage: " + cmd + " PATH");
            return nullptr;
        }
        return resolve(path, n, includeInactive);
    };
    Input* input = engine_.service<Input>();
    auto pointerAt = [&](const std::string& xs, const std::string& ys, glm::vec2& out) {
        double x, y;
        if (!parseNumber(xs, x) || !parseNumber(ys, y))
            return fail(n, "expected pixel coordinates, got '" + xs + " " + ys + "'");
        out = {float(x), float(y)};
        return true;
    };
    auto screenPointOf = [&](GameObject& o, glm::vec2& out) {
        if (auto* rt = o.getComponent<RectTransform>()) {
            Rect r = rt->screenRect();
            out = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
            return true;
        }
        Camera* cam = Camera::main(engine_);
        if (!cam) return fail(n, "no camera tagged MainCamera to aim at '" + o.path() + "'");
        glm::vec3 s = cam->worldToScreenPoint(o.transform().position());
        if (s.z <= 0) return fail(n, "'" + o.path() + "' is behind the camera");
        out = {s.x, s.y};
        return true;
    };

    if (cmd == "load") {
        if (!needArgs(1, "load NAME")) return false;
        if (!engine_.hasScene(w[1])) return fail(n, "unknown scene '" + w[1] + "'");
        engine_.loadScene(w[1]);
        return true;
    }
    if (cmd == "frames") {
        long long count;
        if (!needArgs(1, "frames N")) return false;
        if (!parseInt(w[1], count) || count < 0)
            return fail(n, "frames needs a whole number >= 0, got '" + w[1] + "'");
        frames(int(count));
        return true;
    }
    if (cmd == "wait") {
        double seconds;
        if (!needArgs(1, "wait SECONDS")) return false;
        if (!parseNumber(w[1], seconds) || seconds < 0)
            return fail(n, "wait needs seconds >= 0, got '" + w[1] + "'");
        double until = engine_.frameTime() + seconds - 1e-9;
        while (engine_.frameTime() < until)
            frames(1);
        return true;
    }
    if (cmd == "press" || cmd == "drag" || cmd == "release" || cmd == "tap") {
        glm::vec2 p;
        if (!needArgs(2, (cmd + " X Y").c_str()) || !pointerAt(w[1], w[2], p)) return false;
        if (!input) return fail(n, "no input service");
        if (cmd == "press") input->queuePointer(PointerAction::Down, p);
        if (cmd == "drag") input->queuePointer(PointerAction::Move, p);
        if (cmd == "release") input->queuePointer(PointerAction::Up, p);
        if (cmd == "tap") {
            input->queuePointer(PointerAction::Down, p);
            frames(1);
            input->queuePointer(PointerAction::Up, p);
        }
        return true;
    }
    if (cmd == "press-on" || cmd == "tap-on") {
        GameObject* o = objectArg(false);
        glm::vec2 p;
        if (!o || !screenPointOf(*o, p)) return false;
        if (!input) return fail(n, "no input service");
        input->queuePointer(PointerAction::Down, p);
        if (cmd == "tap-on") {
            frames(1);
            input->queuePointer(PointerAction::Up, p);
        }
        return true;
    }
    if (cmd == "click") {
        std::string path = rest(line, cmd);
        if (path.empty()) return fail(n, "usage: click PATH");
        if (!engine_.service<EventSystem>()) return fail(n, "no event system");
        GameObject* target = nullptr;
        engine_.forEachObject(
            [&](GameObject& o) {
                if (!target && Engine::matchesPath(o, path) && isClickable(o)) target = &o;
            },
            false);
        if (!target) return fail(n, "no active, interactable control matches '" + path + "'");
        engine_.service<ScriptedClicks>()->pending.emplace_back(target);
        frames(1);
        return true;
    }
    if (cmd == "key") {
        if (!needArgs(1, "key NAME")) return false;
        if (!input) return fail(n, "no input service");
        input->queueKey(w[1], true);
        keysToRelease_.push_back(w[1]);
        return true;
    }
    if (cmd == "slide") {
        if (w.size() < 3) return fail(n, "usage: slide PATH VALUE");
        double value;
        if (!parseNumber(w.back(), value)) return fail(n, "slide needs a number, got '" + w.back() + "'");
        std::string path = rest(line, cmd);
        path = path.substr(0, path.find_last_of(" \t"));
        path.erase(path.find_last_not_of(" \t") + 1);
        GameObject* o = resolve(path, n, false);
        if (!o) return false;
        auto* slider = o->getComponent<Slider>();
        if (!slider) return fail(n, "'" + o->path() + "' has no Slider");
        slider->setValue(float(value));
        return true;
    }
    if (cmd == "pref") {
        if (!needArgs(1, "pref KEY")) return false;
        json j;
        j["key"] = w[1];
        j["value"] = engine_.prefs().hasKey(w[1]) ? json(engine_.prefs().getInt(w[1])) : json(nullptr);
        out_ << j.dump() << std::endl;
        return true;
    }
    if (cmd == "prefs") {
        json j = json::object();
        for (auto& [k, v] : engine_.prefs().all())
            j[k] = v;
        out_ << j.dump() << std::endl;
        return true;
    }
    if (cmd == "find") {
        GameObject* o = objectArg(true);
        if (!o) return false;
        out_ << objectJson(*o, false) << std::endl;
        return true;
    }
    if (cmd == "tagged") {
        if (!needArgs(1, "tagged TAG")) return false;
        std::string s = "[";
        bool first = true;
        for (GameObject* o : engine_.findAllWithTag(w[1])) {
            s += (first ? "" : ",") + objectJson(*o, false);
            first = false;
        }
        out_ << s << "]" << std::endl;
        return true;
    }
    if (cmd == "dump") {
        out_ << sceneJson(engine_) << std::endl;
        return true;
    }
    if (cmd == "text") {
        GameObject* o = objectArg(true);
        if (!o) return false;
        json j;
        j["path"] = o->path();
        if (auto* t = o->getComponent<Text>())
            j["text"] = t->text;
        else if (auto* tm = o->getComponent<TextMesh>())
            j["text"] = tm->text;
        else
            return fail(n, "'" + o->path() + "' has no text");
        out_ << j.dump() << std::endl;
        return true;
    }
    if (cmd == "time") {
        json j;
        j["time"] = engine_.frameTime();
        j["frames"] = engine_.frameCount();
        out_ << j.dump() << std::endl;
        return true;
    }
    for (auto& [name, command] : commands_)
        if (name == cmd) {
            std::string reason;
            return command(w, reason) || fail(n, reason);
        }
    return fail(n, "unknown command '" + cmd + "'");
}

} // namespace engine

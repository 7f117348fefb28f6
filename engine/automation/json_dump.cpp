/*
 * Turns live game objects into JSON text. toJson gathers an object's own properties, then hands a
 * fresh JsonFieldWriter to each component, which reports its fields to it one by one; children are
 * added by recursion when asked for. objectJson and sceneJson wrap that tree and turn it into text
 * with jsonText.
 */
#include "engine/automation/json_dump.h"

#include "engine/automation/json_text.h"
#include "engine/core/engine.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <vector>

namespace engine {
namespace {

using nlohmann::json;

// Floats print as their shortest faithful decimal instead of the double they widen to.
double tidy(float f) {
    // JSON has no infinity or NaN, so these print as 0.
    if (!std::isfinite(f)) return 0.0;
    char buf[32];
    // Seven significant digits drop the noise of widening: 0.1f is 0.10000000149011612 as a
    // double, prints as 0.1 and is read back as the double 0.1.
    std::snprintf(buf, sizeof buf, "%.7g", double(f));
    return std::strtod(buf, nullptr);
}

// A component yields the path of its game object, so references to two components of one object
// look the same. Null or another kind of object gives an empty string.
std::string pathOf(const Object* o) {
    if (!o) return {};
    if (auto* go = dynamic_cast<const GameObject*>(o)) return go->path();
    if (auto* c = dynamic_cast<const Component*>(o)) return c->gameObject().path();
    return {};
}

// Collects one component's fields in root. While an array is open, values go to the innermost one
// on stack_, so beginArray and endArray have to come in pairs.
class JsonFieldWriter final : public FieldVisitor {
public:
    json root = json::object();

    void visit(const char* n, bool& v) override { put(n, v); }
    void visit(const char* n, int& v) override { put(n, v); }
    void visit(const char* n, long long& v) override { put(n, v); }
    void visit(const char* n, float& v) override { put(n, tidy(v)); }
    void visit(const char* n, double& v) override { put(n, std::isfinite(v) ? v : 0.0); }
    void visit(const char* n, std::string& v) override { put(n, v); }
    void visit(const char* n, glm::vec2& v) override { put(n, json::array({tidy(v.x), tidy(v.y)})); }
    void visit(const char* n, glm::vec3& v) override {
        put(n, json::array({tidy(v.x), tidy(v.y), tidy(v.z)}));
    }
    void visit(const char* n, glm::vec4& v) override {
        put(n, json::array({tidy(v.x), tidy(v.y), tidy(v.z), tidy(v.w)}));
    }
    void visit(const char* n, glm::quat& v) override {
        put(n, json::array({tidy(v.x), tidy(v.y), tidy(v.z), tidy(v.w)}));
    }
    void visit(const char* n, RefBase& r) override {
        Object* o = r.object();
        put(n, o ? json(pathOf(o)) : json(nullptr));
    }
    void visitAsset(const char* n, const std::string* a) override { put(n, a ? json(*a) : json(nullptr)); }
    // The name is kept with the array because it is needed only when endArray stores the finished
    // array.
    void beginArray(const char* n, size_t) override { stack_.push_back({n ? n : "", json::array()}); }
    void endArray() override {
        // Moved out before the pop destroys the entry. After the pop, put() sees the enclosing
        // array, or root if there is none, which is how nested arrays end up inside each other.
        auto [name, arr] = std::move(stack_.back());
        stack_.pop_back();
        put(stack_.empty() || !name.empty() ? name.c_str() : nullptr, std::move(arr));
    }

private:
    // Inside an array the name is ignored and the value appended. beginArray("points"), the values
    // 1 and 2, then endArray give root["points"] = [1,2]. At the top level a repeated name
    // overwrites the earlier value.
    void put(const char* name, json value) {
        if (!stack_.empty()) {
            stack_.back().second.push_back(std::move(value));
            return;
        }
        root[name ? name : "?"] = std::move(value);
    }
    std::vector<std::pair<std::string, json>> stack_;
};

json toJson(const GameObject& o, bool withChildren) {
    json j;
    j["path"] = o.path();
    j["name"] = o.name();
    j["tag"] = o.tag();
    j["activeSelf"] = o.activeSelf();
    j["activeInHierarchy"] = o.activeInHierarchy();
    glm::vec3 p = o.transform().position();
    j["position"] = json::array({tidy(p.x), tidy(p.y), tidy(p.z)});
    json comps = json::array();
    for (const auto& c : o.components()) {
        JsonFieldWriter w;
        c->fields(w);
        json cj;
        cj["type"] = c->typeName();
        // The transform gets no "enabled" entry.
        if (c.get() != &o.transform()) cj["enabled"] = c->enabled();
        cj["fields"] = std::move(w.root);
        comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    // Without children the key is absent, which differs from the empty array of an object that has
    // none.
    if (withChildren) {
        json kids = json::array();
        for (const auto& ch : o.children())
            kids.push_back(toJson(*ch, true));
        j["children"] = std::move(kids);
    }
    return j;
}

} // namespace

std::string objectJson(const GameObject& object, bool withChildren) {
    return jsonText(toJson(object, withChildren));
}

std::string sceneJson(const Engine& engine) {
    // Scene roots come first, then the survivors, in one flat array; with neither it prints [].
    json arr = json::array();
    for (const auto& r : engine.sceneRoots())
        arr.push_back(toJson(*r, true));
    for (const auto& r : engine.survivorRoots())
        arr.push_back(toJson(*r, true));
    return jsonText(arr);
}

} // namespace engine

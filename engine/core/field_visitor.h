// Each component class declares its fields once, in `fields(FieldVisitor&)`. The same declaration
// serves the remapping of references when a template is copied, the automation dump and debugging,
// so nothing else keeps a second list of them.
#pragma once

#include "engine/core/ref.h"
#include "engine/core/runtime_state.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// Shared read-only assets a field may name (clips, sprites, meshes): shown by name.
class Asset {
public:
    virtual ~Asset() = default;
    virtual const std::string& assetName() const = 0;
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    // `name` is null for the elements of an array.
    virtual void visit(const char* name, bool& value) = 0;
    virtual void visit(const char* name, int& value) = 0;
    virtual void visit(const char* name, long long& value) = 0;
    virtual void visit(const char* name, float& value) = 0;
    virtual void visit(const char* name, double& value) = 0;
    virtual void visit(const char* name, std::string& value) = 0;
    virtual void visit(const char* name, glm::vec2& value) = 0;
    virtual void visit(const char* name, glm::vec3& value) = 0;
    virtual void visit(const char* name, glm::vec4& value) = 0;
    virtual void visit(const char* name, glm::quat& value) = 0;
    virtual void visit(const char* name, RefBase& value) = 0;
    // A shared asset field (clip, sprite, mesh) shows the asset's name; null when it is empty.
    virtual void visitAsset(const char* name, const std::string* assetName) = 0;
    virtual void beginArray(const char* name, size_t size) = 0;
    virtual void endArray() = 0;

    // Typed entry points used by components: v("atkCD", atkCD); v("bullet", bullet); v("HitClips", HitClips);
    template <class T> void operator()(const char* name, T& value) { dispatch(name, value); }

private:
    // Run-time state is shown like the value it holds (the dump shows a body's velocity).
    template <class T> void dispatch(const char* name, RuntimeState<T>& state) {
        dispatch(name, state.get());
    }
    template <class T> void dispatch(const char* name, Ref<T>& ref) {
        visit(name, static_cast<RefBase&>(ref));
    }
    template <class T> static const std::string* assetNameOf(const T* asset) {
        if (!asset) return nullptr;
        if constexpr (std::is_base_of_v<Asset, T>)
            return &asset->assetName();
        else
            return &asset->name;
    }
    template <class T> void dispatch(const char* name, std::shared_ptr<const T>& asset) {
        visitAsset(name, assetNameOf(asset.get()));
    }
    template <class T> void dispatch(const char* name, std::shared_ptr<T>& asset) {
        visitAsset(name, assetNameOf<T>(asset.get()));
    }
    template <class T> void dispatch(const char* name, std::vector<T>& values) {
        beginArray(name, values.size());
        for (auto& v : values)
            dispatch(nullptr, v);
        endArray();
    }
    void dispatch(const char* name, std::vector<bool>& values) {
        beginArray(name, values.size());
        for (size_t i = 0; i < values.size(); ++i) {
            bool b = values[i];
            visit(nullptr, b);
            values[i] = b;
        }
        endArray();
    }
    template <class T>
    requires std::is_enum_v<T>
    void dispatch(const char* name, T& value) {
        int v = int(value);
        visit(name, v);
        value = T(v);
    }
    template <class T>
    requires(!std::is_enum_v<T>) void dispatch(const char* name, T& value) { visit(name, value); }
};

// A visitor that passes over every field: one that looks for a single kind of field derives from it,
// says `using SkippingFieldVisitor::visit;` and overrides only what it looks for.
class SkippingFieldVisitor : public FieldVisitor {
public:
    void visit(const char*, bool&) override {}
    void visit(const char*, int&) override {}
    void visit(const char*, long long&) override {}
    void visit(const char*, float&) override {}
    void visit(const char*, double&) override {}
    void visit(const char*, std::string&) override {}
    void visit(const char*, glm::vec2&) override {}
    void visit(const char*, glm::vec3&) override {}
    void visit(const char*, glm::vec4&) override {}
    void visit(const char*, glm::quat&) override {}
    void visit(const char*, RefBase&) override {}
    void visitAsset(const char*, const std::string*) override {}
    void beginArray(const char*, size_t) override {}
    void endArray() override {}
};

} // namespace engine

// The resource store: object templates and shared assets (audio clips, sprites ...) by path. Content
// registers a builder per template path; the template is built the first time it is loaded and held
// outside every scene until released.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/ref.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Asset;
class Engine;
class GameObject;

class Resources {
public:
    explicit Resources(Engine& engine) : engine_(engine) {}

    using TemplateBuilder = std::function<GameObject*(Engine&)>;
    void registerTemplate(std::string path, TemplateBuilder builder);
    bool hasTemplate(std::string_view path) const;
    std::vector<std::string> templatePaths() const; // every registered path, in order
    // Builds on first use; none (with a warning) for an unknown path.
    GameObject* loadTemplate(std::string_view path);
    // Destroys every built template that no live object refers to... kept simple: all of them that
    // are not in `keep`. Builders stay registered, so a later load builds the template again.
    void releaseTemplates();
    // Destroys the built template at `path`, if it is built; its builder stays, so a later load builds
    // it again. Copies made from it are objects of their own and stay.
    void releaseTemplate(std::string_view path);
    bool isTemplateBuilt(std::string_view path) const;

    void addAsset(std::string path, std::shared_ptr<const Asset> asset);
    std::shared_ptr<const Asset> asset(std::string_view path) const;
    template <class T> std::shared_ptr<const T> load(std::string_view path) const {
        return std::dynamic_pointer_cast<const T>(asset(path));
    }

    // Sound clips by path ("sounds/hit0"); none for an unknown path.
    void addAudioClip(std::string path, AudioClipPtr clip) { clips_[std::move(path)] = std::move(clip); }
    AudioClipPtr audioClip(std::string_view path) const {
        auto it = clips_.find(path);
        return it == clips_.end() ? nullptr : it->second;
    }

private:
    Engine& engine_;
    std::map<std::string, AudioClipPtr, std::less<>> clips_;
    std::map<std::string, TemplateBuilder, std::less<>> builders_;
    std::map<std::string, Ref<GameObject>, std::less<>> built_;
    std::map<std::string, std::shared_ptr<const Asset>, std::less<>> assets_;
};

} // namespace engine

/*
 * Keeps template builders, built templates and assets in separate maps keyed by path. Loading
 * returns the built template while its Ref still resolves, and otherwise runs the builder and
 * remembers the result. Releasing destroys the object at once through the engine and then drops
 * its entry.
 */
#include "engine/core/resources.h"

#include "engine/core/engine.h"
#include "engine/core/field_visitor.h"
#include "engine/core/log.h"

namespace engine {

void Resources::registerTemplate(std::string path, TemplateBuilder builder) {
    // Registering a path again replaces its builder, but a template already built keeps being
    // returned until it is released.
    builders_[std::move(path)] = std::move(builder);
}

bool Resources::hasTemplate(std::string_view path) const {
    return builders_.find(path) != builders_.end();
}

std::vector<std::string> Resources::templatePaths() const {
    std::vector<std::string> paths;
    for (const auto& [path, builder] : builders_)
        paths.push_back(path);
    return paths;
}

GameObject* Resources::loadTemplate(std::string_view path) {
    // A template destroyed elsewhere leaves an entry whose Ref reads as none; the load then falls
    // through and builds it anew.
    if (auto it = built_.find(path); it != built_.end())
        if (GameObject* o = it->second.get()) return o;
    auto b = builders_.find(path);
    if (b == builders_.end()) {
        log::warning("Resources: no template at '" + std::string(path) + "'");
        return nullptr;
    }
    GameObject* root = b->second(engine_);
    if (!root || !root->isTemplate()) {
        // Nothing is stored on this path, so the next load runs the builder again.
        log::warning("Resources: the builder of '" + std::string(path) + "' made no template");
        return nullptr;
    }
    built_[std::string(path)] = Ref<GameObject>(root);
    return root;
}

void Resources::releaseTemplates() {
    for (auto& [path, ref] : built_)
        if (GameObject* o = ref.get()) engine_.destroyImmediate(o);
    built_.clear();
}

void Resources::releaseTemplate(std::string_view path) {
    auto it = built_.find(path);
    if (it == built_.end()) return;
    if (GameObject* o = it->second.get()) engine_.destroyImmediate(o);
    built_.erase(it);
}

bool Resources::isTemplateBuilt(std::string_view path) const {
    auto it = built_.find(path);
    return it != built_.end() && it->second.get() != nullptr;
}

void Resources::addAsset(std::string path, std::shared_ptr<const Asset> asset) {
    assets_[std::move(path)] = std::move(asset);
}

std::shared_ptr<const Asset> Resources::asset(std::string_view path) const {
    auto it = assets_.find(path);
    return it == assets_.end() ? nullptr : it->second;
}

} // namespace engine

// ResInsta: keeps a heavy template's copy in memory only while its placeholder is enabled. The
// placeholder is named after the template and its parent after the template's folder; enabling it
// loads "folder/name" from the resource store and places a copy below it by the template's own local
// pose; disabling it takes the copy out of play at once and releases the template.
#pragma once

#include "engine/core/component.h"

#include <string>

namespace engine {
class GameObject;
}

namespace game {

class ResInsta final : public engine::Component {
    ENGINE_COMPONENT(ResInsta)
public:
    void fields(engine::FieldVisitor& v) override;

    void onEnable() override;
    void onDisable() override;

    engine::GameObject* asset() const { return MyAsset.get(); }
    // The template's path: parent name + "/" + own name; empty without a parent.
    std::string templatePath() const;

private:
    engine::Ref<engine::GameObject> MyAsset;
};

} // namespace game

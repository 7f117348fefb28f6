#include "app/game_commands.h"

#include "engine/automation/script_runner.h"
#include "engine/core/engine.h"
#include "game/battle/control.h"

#include <charconv>

namespace app {

void addGameCommands(engine::ScriptRunner& runner, engine::Engine& engine) {
    runner.addCommand("weapon", [&engine](const std::vector<std::string>& w, std::string& reason) {
        int index = -1;
        if (w.size() != 2 ||
            std::from_chars(w[1].data(), w[1].data() + w[1].size(), index).ec != std::errc()) {
            reason = "usage: weapon N";
            return false;
        }
        auto* pointer = engine.findObjectOfType<game::control>();
        if (!pointer) {
            reason = "no pointer control in scene '" + engine.sceneName() + "'";
            return false;
        }
        if (index < 0 || size_t(index) >= pointer->atkObj.size() || !pointer->atkObj[size_t(index)]) {
            reason = "weapon " + w[1] + " does not exist (the scene has " +
                     std::to_string(pointer->atkObj.size()) + " weapons)";
            return false;
        }
        pointer->objNum = index;
        return true;
    });
}

} // namespace app

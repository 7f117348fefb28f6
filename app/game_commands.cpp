#include "app/game_commands.h"

#include "engine/automation/engine_commands.h"
#include "engine/automation/script_runner.h"
#include "engine/core/engine.h"
#include "engine/render/screenshot.h"
#include "game/battle/control.h"
#include "game/battle/game_manage.h"

#include <charconv>

namespace app {
namespace {

// Selects the weapon for the next placement. Straight after "load game" the pointer control has not
// started and holds no weapons yet; the manager beside it holds the list it will hand over at start,
// and the selection made now is the one that placement uses.
bool weapon(engine::ScriptCall& call) {
    int index = -1;
    if (!call.expectArgs(1)) return false;
    const std::string& word = call.arg(0);
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), index);
    if (ec != std::errc() || end != word.data() + word.size())
        return call.fail("weapon needs a whole number, got '" + word + "'");
    engine::Engine& engine = call.engine();
    auto* pointer = engine.findObjectOfType<game::control>();
    if (!pointer) return call.fail("no pointer control in scene '" + engine.sceneName() + "'");
    const auto* manager = pointer->getComponent<game::gameManage>();
    const auto& weapons = pointer->atkObj.empty() && manager ? manager->atkObj : pointer->atkObj;
    if (index < 0 || size_t(index) >= weapons.size() || !weapons[size_t(index)])
        return call.fail("weapon " + word + " does not exist (the scene has " +
                         std::to_string(weapons.size()) + " weapons)");
    pointer->objNum = index;
    return true;
}

// Headless runs draw nothing, so there the renderer has no picture and this fails with a reason.
bool screenshot(engine::ScriptCall& call) {
    if (!call.expectArgs(1)) return false;
    if (!engine::saveScreenshot(call.engine(), call.arg(0)))
        return call.fail("could not write the screenshot '" + call.arg(0) + "'");
    return true;
}

constexpr engine::ScriptCommand kCommands[] = {
    {"weapon", "weapon N", weapon},
    {"screenshot", "screenshot FILE", screenshot},
};

} // namespace

std::span<const engine::ScriptCommand> gameCommands() {
    return kCommands;
}

std::string scriptCommandsHelp() {
    return "script commands (--script FILE|-), one a line, # starts a comment:\n" +
           engine::usageLines(engine::engineCommands()) + engine::usageLines(gameCommands());
}

} // namespace app

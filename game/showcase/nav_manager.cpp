/*
 * Counts steps in `index` and turns that count into a panel number in ShowCounted. SetActivePanel
 * then hides the current panel before it shows the new one, so the two steps also work when both
 * are the same panel.
 */
#include "game/showcase/nav_manager.h"

#include "engine/core/game_object.h"

#include <cmath>

namespace game {

using namespace engine;

void NavManager::fields(FieldVisitor& v) {
    v("index", index);
    v("currentPanel", currentPanel);
    v("panels", panels);
}

void NavManager::bindMethods(MethodTable& t) {
    t.bind("NextPanel", &NavManager::NextPanel);
    t.bind("PrevPanel", &NavManager::PrevPanel);
}

void NavManager::start() {
    if (!panels.empty()) SetActivePanel(0);
}

void NavManager::NextPanel() {
    index = index + 1;
    ShowCounted();
}

void NavManager::PrevPanel() {
    index = index - 1;
    ShowCounted();
}

void NavManager::ShowCounted() {
    if (panels.empty()) return; // nothing to show; the count still goes on
    // Taken round the count, never below 0: from -1 with four panels, panel 3.
    const float count = float(panels.size());
    const float i = float(index);
    // With four panels, 5 gives 5 - 1 × 4 = 1. A plain % would leave -1 negative, and
    // SetActivePanel would ignore it.
    SetActivePanel(int(i - std::floor(i / count) * count));
}

void NavManager::SetActivePanel(int i) {
    if (i < 0 || i >= int(panels.size())) return;
    if (currentPanel) currentPanel->setActive(false);
    // An empty entry still becomes current: the old panel is hidden and nothing takes its place.
    currentPanel = panels[size_t(i)];
    if (currentPanel) currentPanel->setActive(true);
}

} // namespace game

// The hat showcase's fifty hats, each in three colourways, built from primitives (a crown, a brim, a
// band and the odd feather, peak or pompom). Each variant is a template of its own at
// "hats/v<variant>/<hat name>", whose root is named after the hat and its variant ("Top Hat variant1",
// "Navy Top Hat variant2"): the showcase's name text drops that nine-character suffix.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace content {

inline constexpr int kShowcaseHats = 50;

// The hat's own name, hat 0 to kShowcaseHats - 1.
const std::string& hatName(int hat);
// Variant 1 to 3: the template path and its root's name.
std::string hatTemplatePath(int hat, int variant);
std::string hatInstanceName(int hat, int variant);

// Registers every variant's builder with the resource store (once per engine; again replaces them).
void registerHatTemplates(engine::Engine& engine);
// The loaded templates of one variant, hat 0 first.
std::vector<engine::GameObject*> loadHatTemplates(engine::Engine& engine, int variant);

} // namespace content

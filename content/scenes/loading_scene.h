// The loading scene "loading", the game's first: a label in the stored language and a progress bar
// while the menu loads behind it.
#pragma once

namespace engine {
class Engine;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace content {

struct LoadingLayout {
    engine::Text* label = nullptr;        // "LoadingText"
    engine::Image* progressBar = nullptr; // the fill of "ProgressBar", filled from the left
};

LoadingLayout buildLoadingLayout(engine::Engine& engine);

// The whole scene: the layout, LoadingScene loading the menu into the bar, and the ad manager
// Reklamy, which the game's first scene creates and which lives on from there.
void buildLoadingScene(engine::Engine& engine);

} // namespace content

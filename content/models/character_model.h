// The showcase's character: a skeleton of 55 bones (spine, neck, head, arms with three-jointed
// fingers, legs, toes), a skinned body with smooth joints, a walk cycle, clothing templates (a shirt
// and trousers) skinned to the skeleton's bone names, and caps to wear on the head.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {
class Engine;
class GameObject;
class SkinnedMeshRenderer;
} // namespace engine

namespace content {

struct SkeletonLayout;

// The rest skeleton every character and garment of the showcase is built for.
const SkeletonLayout& characterSkeleton();

struct CharacterParts {
    engine::GameObject* root = nullptr; // "Character": the skeleton, the body and what it wears
    engine::SkinnedMeshRenderer* body = nullptr;
    engine::GameObject* head = nullptr;     // the "Head" bone
    engine::GameObject* capPoint = nullptr; // "CapPoint", on top of the head
};

// A character standing at `position`, turned `yawDegrees` about the vertical (0 faces +z), walking in
// place when `walks`.
CharacterParts buildCharacter(engine::Engine& engine, const std::string& name, glm::vec3 position,
                              float yawDegrees, bool walks = true);

// Clothing templates skinned to the skeleton's bone names.
engine::GameObject* buildShirtTemplate(engine::Engine& engine);
engine::GameObject* buildTrousersTemplate(engine::Engine& engine);
// A garment cut for a bone the skeleton does not have (a tail), to show what FGC_addItem refuses.
engine::GameObject* buildTailedCoatTemplate(engine::Engine& engine);

// Cap templates, in the switcher's order: a baseball cap, a beanie, a bucket hat, a top hat.
std::vector<engine::GameObject*> buildCapTemplates(engine::Engine& engine);

} // namespace content

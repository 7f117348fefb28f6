// The 3D part of a frame: gathers what is drawn (mesh renderers, lights, world texts, particles),
// culls it against the view, renders the sun's shadow map and then the lit scene into the bound
// framebuffer. Opaque meshes are drawn instanced, one call per mesh, which is what keeps hundreds of
// objects cheap on a software rasteriser; transparent ones follow, far to near. Skinned meshes are
// bent on the GPU: their bones' matrices go into one palette per frame (a buffer texture), and the
// skins of one mesh are drawn instanced too, each instance reading its own bones.
#pragma once

#include "engine/render/gl/gl_objects.h"
#include "engine/render/gl/text_cache.h"
#include "engine/render/mesh.h"

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <span>
#include <vector>

namespace engine {
class Engine;
class GameObject;
class SkinnedMeshRenderer;
struct Material;
struct RenderStats;
} // namespace engine

namespace engine::gl {

struct SceneView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 forward{0, 0, 1};
    float nearClip = 0.05f, farClip = 500.0f;
    float fieldOfView = 60.0f; // vertical, degrees
    float aspect = 16.0f / 9.0f;
};

struct Lighting {
    struct Sun {
        glm::vec3 direction{0, -1, 0}; // the way the light travels
        glm::vec3 color{1.0f};         // linear × intensity
        bool shadows = false;
    };
    struct Point {
        glm::vec3 position{0.0f};
        glm::vec3 color{1.0f}; // linear × intensity
        float range = 10.0f;
    };
    std::vector<Sun> suns;
    std::vector<Point> points;
    glm::vec3 sky{0.3f}, ground{0.2f}; // linear × ambient intensity
    glm::vec3 fogColor{0.5f};          // linear
    bool fogFromCamera = true;         // the renderer puts the camera's background in fogColor
    float fogDensity = 0.0f;
    float shadowDistance = 40.0f;
    float exposure = 1.0f;
};

class ScenePass {
public:
    ScenePass(std::shared_ptr<ContextToken> context, TextCache& texts);
    ~ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;
    bool ready() const { return litReady_ && depthProgram_ != 0; }

    // What to draw: the scene's active objects, or one subtree (active children of `root`).
    void collectScene(const Engine& engine, uint64_t frame);
    void collectSubtree(const GameObject& root, uint64_t frame);
    // The scene's lights, environment and fog (defaults where it has none).
    static Lighting sceneLighting(const Engine& engine);
    // World bounds of what was collected (meshes only); false when nothing.
    bool collectedBounds(Bounds& out) const;
    // The corners of every collected mesh's box in the world (icon framing).
    std::vector<glm::vec3> collectedCorners() const;

    // Draws into the currently bound framebuffer (already cleared) of `viewport` pixels. Rebinds it
    // after the shadow pass.
    void draw(const SceneView& view, const Lighting& lighting, GLuint framebuffer, glm::ivec2 viewport,
              RenderStats& stats);

    bool shadowsEnabled = true;
    int shadowMapSize = 1024;

private:
    struct Item {
        const GpuMesh* mesh = nullptr;
        const Mesh* source = nullptr; // chooses the cut by size on screen when it has details
        InstanceData data;
        glm::vec3 center{0.0f}; // world bounding sphere
        float radius = 0.0f;
        Bounds bounds; // of the mesh, in its own space
        bool castShadows = true;
        bool transparent = false;
        bool mirrored = false; // negative scale flips the winding
        bool skinned = false;  // bent by its bones in the palette; drawn by the skinned programs
        // Drawn into the shadow map instead of `mesh` (a skin's coarsest cut: a shadow shows no
        // fingers, and a software rasteriser skins every vertex again for it); none: `mesh`.
        const GpuMesh* shadowMesh = nullptr;
        const GpuMesh* caster() const { return shadowMesh ? shadowMesh : mesh; }
    };
    struct WorldText {
        const TextTexture* texture = nullptr;
        glm::mat4 model{1.0f}; // places the picture's unit quad in the world
        glm::vec4 color{1.0f};
    };
    struct Particle {
        glm::vec4 positionSize;
        glm::vec4 color;
        float rotation;
    };

    void addRenderers(const GameObject& object, bool honourSceneActivity, uint64_t frame);
    void addSkinned(const SkinnedMeshRenderer& renderer);
    void clearCollected();
    void uploadPalette();
    void chooseDetails(const SceneView& view, glm::ivec2 viewport);
    struct ShadowSetup {
        std::vector<const Item*> casters; // sorted into batches
        glm::mat4 lightViewProj{1.0f};
        glm::mat4 shadowMatrix{1.0f}; // world to shadow-map texture coordinates and depth
        float texelWorld = 0.0f;
        bool active = false; // false: nothing in view to shadow
    };
    ShadowSetup prepareShadow(const SceneView& view, const Lighting::Sun& sun, float distance);
    void drawShadowMap(const ShadowSetup& setup, size_t base, RenderStats& stats);
    size_t stage(const std::vector<const Item*>& items); // appends to the frame's instance upload
    void drawGroups(std::span<const Item* const> items, size_t base, bool shadowPass, RenderStats& stats);
    void drawWorldTexts(const SceneView& view, RenderStats& stats);
    void drawParticles(const SceneView& view, RenderStats& stats);
    void ensureShadowTarget();

    std::shared_ptr<ContextToken> context_;
    TextCache& texts_;
    std::vector<Item> items_;
    std::vector<WorldText> worldTexts_;
    std::vector<Particle> particles_;
    std::vector<InstanceData> upload_;
    std::vector<glm::vec4> palette_;     // three rows per bone of every skin collected
    std::vector<glm::mat4> skinScratch_; // one skin's matrices while it is collected
    bool viewMirrored_ = false;

    GLuint depthProgram_ = 0, textProgram_ = 0, particleProgram_ = 0, skinnedDepthProgram_ = 0;
    GLuint paletteBuffer_ = 0, paletteTexture_ = 0;
    GLuint instanceBuffer_ = 0;
    GLuint shadowFbo_ = 0, shadowTexture_ = 0;
    int shadowTextureSize_ = 0;
    GLuint quadVao_ = 0, quadBuffer_ = 0; // world texts
    GLuint particleVao_ = 0, particleCorners_ = 0, particleBuffer_ = 0;

    struct LitUniforms {
        GLint viewProj, cameraPos, sunDir, sunColor, extraSunDir, extraSunColor, shadowMatrix, shadowMap,
            shadowParams, shadowDistance, pointPos, pointColor, sky, ground, fog, exposure, palette;
    };
    struct LitProgram {
        GLuint program = 0;
        LitUniforms u{};
    };
    // The lit program for a set of lights, built on first use (a failed build is remembered). The
    // counts are constants in its source so that its loops unroll: llvmpipe runs a loop over a
    // uniform count, with its indexed uniform reads, at several times the cost of the same code
    // written out (40% of the battle's frame), and a scene without shadows skips the lookups.
    const LitProgram* litProgram(int extraSuns, int points, bool shadowed, bool skinned = false);
    std::map<int, LitProgram> litPrograms_;
    bool litReady_ = false;
    GLint depthViewProj_ = -1, textProjection_ = -1, textTexture_ = -1;
    GLint skinnedDepthViewProj_ = -1, skinnedDepthPalette_ = -1;
    GLint particleViewProj_ = -1, particleRight_ = -1, particleUp_ = -1;
};

// sRGB (as designers pick colours) to linear light.
glm::vec3 srgbToLinear(glm::vec3 c);

} // namespace engine::gl

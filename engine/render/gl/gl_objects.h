// Small owners of OpenGL objects for the renderer: programs built from GLSL sources, meshes and
// textures uploaded from the engine's plain assets. Assets outlive contexts (the primitive cache
// lives for the whole process, tests open several windows), so every GPU copy remembers the context
// generation it belongs to: a copy from a closed context is never used or deleted, only replaced.
#pragma once

#include "engine/render/mesh.h"
#include "engine/render/skinned_mesh.h"
#include "engine/ui/sprite.h"

#include <cstdint>
#include <epoxy/gl.h>
#include <memory>
#include <string>
#include <vector>

namespace engine::gl {

// One per renderer; its lifetime is the context's. GPU copies hold a weak reference to it.
struct ContextToken {
    uint64_t generation = 0;
};
std::shared_ptr<ContextToken> newContextToken();
// The token whose context is current. GPU copies of any other context are left alone when they die,
// so a copy never deletes names in a context it does not belong to.
void setCurrentContext(const std::shared_ptr<ContextToken>& context);
// Whether GL calls may be made for this token now (its context is the current one and exists).
bool isCurrent(const std::shared_ptr<ContextToken>& context);

GLuint buildProgram(const char* name, const char* vertexSource, const char* fragmentSource);

struct GpuMesh {
    std::weak_ptr<ContextToken> context;
    uint64_t generation = 0;
    GLuint vao = 0, vertices = 0, indices = 0, skin = 0; // skin: bones and weights
    GLsizei indexCount = 0;
    ~GpuMesh();
};

struct GpuTexture {
    std::weak_ptr<ContextToken> context;
    uint64_t generation = 0;
    GLuint texture = 0;
    glm::ivec2 size{0};
    ~GpuTexture();
};

// The mesh's GPU copy in this context, uploaded on first use. `instanceBuffer` is bound to the
// per-instance attributes (see kInstanceAttributes) so each draw only points them at its range.
const GpuMesh* gpuMesh(const Mesh& mesh, const std::shared_ptr<ContextToken>& context);
// The same for a skinned mesh, whose copy also carries each vertex's bones and weights (a skin whose
// indices, weights or bind poses do not match its vertices is not drawn).
const GpuMesh* gpuSkinnedMesh(const SkinnedMesh& mesh, const std::shared_ptr<ContextToken>& context);
// The sprite's texture in this context; sprites without pixels get none (drawn as flat colour).
const GpuTexture* gpuTexture(const Sprite& sprite, const std::shared_ptr<ContextToken>& context);

std::unique_ptr<GpuTexture> makeTexture(const std::shared_ptr<ContextToken>& context, glm::ivec2 size,
                                        const uint8_t* rgba, bool mipmaps);

// Vertex attribute slots shared by the lit and the depth programs.
enum Attribute : GLuint {
    AttrPosition = 0,
    AttrNormal = 1,
    AttrUv = 2,
    AttrModel = 3,        // 4 slots: 3..6
    AttrNormalMatrix = 7, // 3 slots: 7..9
    AttrColor = 10,
    AttrEmission = 11,
    AttrMaterial = 12,
    AttrBones = 13,   // skinned meshes: four bone indices (bytes)
    AttrWeights = 14, // and their weights
};

// What each drawn mesh instance carries, laid out for the instance buffer.
struct InstanceData {
    glm::mat4 model;
    // Inverse-transpose rows as columns. The w of the first is where a skinned mesh's bones start in
    // the frame's palette (its model and normal matrices are the identity: the palette places it).
    glm::vec4 normalMatrix[3];
    glm::vec4 color;    // linear rgb, alpha
    glm::vec4 emission; // linear rgb × strength
    glm::vec4 material; // specular, shininess, unlit, receives shadow
};

// Points the per-instance attributes of the bound VAO at `offset` bytes into the bound array buffer.
void bindInstanceAttributes(size_t offset);

} // namespace engine::gl

/*
 * Turns scene objects into GPU draws in two phases. Collecting walks the object tree and fills
 * flat lists of mesh instances, world texts, particles and bone matrices. Then draw picks detail
 * levels, culls, sorts, uploads the instances into one buffer and runs the passes: shadow map,
 * opaque, skinned, transparent, texts, particles. The sorted groups point into the collected
 * lists, so nothing may be collected while draw runs. Instances are staged in the order in which
 * they are drawn, because a draw finds its data by position alone.
 */
#include "engine/render/gl/scene_pass.h"

#include "engine/core/engine.h"
#include "engine/effects/particle_system.h"
#include "engine/render/environment.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/shaders.h"
#include "engine/render/gl/ui_vertex.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/ui/text_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>

namespace engine::gl {
namespace {

// Counts sun 0 as well, so at most three extra suns reach the shader. Both limits size the uniform
// arrays in draw, and the point limit also takes part in the program key.
constexpr int kMaxSuns = 4;
constexpr int kMaxPoints = 8;

// Six planes with their normals pointing inwards, taken straight from a view-projection matrix. It
// serves the camera's view and also the column of space that a shadow map covers.
struct Frustum {
    std::array<glm::vec4, 6> planes;
    explicit Frustum(const glm::mat4& m) {
        // glm stores columns, so after transposing, t[i] is row i of the matrix. A clip-space test
        // such as -w <= x <= w then turns into the planes row 3 plus row 0 and row 3 minus row 0.
        glm::mat4 t = glm::transpose(m);
        planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
        // With normals of unit length, a plane's result is a distance in world units and can be
        // compared with a sphere's radius.
        for (auto& p : planes)
            p /= glm::length(glm::vec3(p));
    }
    // Rejects a sphere only when it lies wholly behind one plane. A sphere near a corner may pass
    // although it is outside, which costs a draw but loses nothing visible.
    bool visible(glm::vec3 center, float radius) const {
        for (const auto& p : planes)
            if (glm::dot(glm::vec3(p), center) + p.w < -radius) return false;
        return true;
    }
};

} // namespace

namespace {
// The material's part of an instance.
void setMaterial(const Material& m, InstanceData& data) {
    // The colour is converted to linear while the alpha is just clamped, since alpha is coverage
    // and not a colour.
    data.color = glm::vec4(srgbToLinear(glm::vec3(m.baseColor)), glm::clamp(m.baseColor.a, 0.0f, 1.0f));
    // The alpha of the emission acts as its strength and is multiplied in here; the fourth slot is
    // left at zero.
    data.emission = glm::vec4(srgbToLinear(glm::vec3(m.emission)) * std::max(m.emission.a, 0.0f), 0.0f);
    data.material = glm::vec4(std::max(m.specular, 0.0f), m.shininess, m.unlit ? 1.0f : 0.0f, 1.0f);
}
} // namespace

// Applies the sRGB curve to the part from 0 to 1 and adds the rest unchanged: 0.5 becomes about
// 0.214, 2.0 stays 2.0, and a negative value gives 0.
glm::vec3 srgbToLinear(glm::vec3 c) {
    glm::vec3 out;
    for (int i = 0; i < 3; ++i) {
        float v = glm::clamp(c[i], 0.0f, 1.0f);
        out[i] = v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    }
    // Emission and light colours may go past 1 to mean "brighter"; keep that part linear.
    return out + glm::max(c - glm::vec3(1.0f), glm::vec3(0.0f));
}

// Makes GL calls throughout, so the context must be current. Each uniform location is looked up
// once here, and a program that fails to build leaves its locations unset; the draw methods check
// the program first.
ScenePass::ScenePass(std::shared_ptr<ContextToken> context, TextCache& texts)
    : context_(std::move(context)), texts_(texts) {
    depthProgram_ = buildProgram("depth", shaders::kDepthVertex, shaders::kDepthFragment);
    textProgram_ = buildProgram("world text", shaders::kUiVertex, shaders::kUiFragment);
    particleProgram_ = buildProgram("particles", shaders::kParticleVertex, shaders::kParticleFragment);
    // The common set-up (a shadowed sun and a lamp) is built now, so a broken driver shows at once.
    litReady_ = litProgram(0, 1, true) != nullptr;
    if (depthProgram_) depthViewProj_ = glGetUniformLocation(depthProgram_, "uViewProj");
    // The skinning functions are put in front of the vertex shader text, here and in litProgram,
    // so both passes deform a skin by the same code.
    std::string skinnedDepth = std::string(shaders::kSkinning) + shaders::kSkinnedDepthVertex;
    skinnedDepthProgram_ = buildProgram("skinned depth", skinnedDepth.c_str(), shaders::kDepthFragment);
    if (skinnedDepthProgram_) {
        skinnedDepthViewProj_ = glGetUniformLocation(skinnedDepthProgram_, "uViewProj");
        skinnedDepthPalette_ = glGetUniformLocation(skinnedDepthProgram_, "uPalette");
    }
    glGenBuffers(1, &paletteBuffer_);
    glGenTextures(1, &paletteTexture_);
    if (textProgram_) {
        textProjection_ = glGetUniformLocation(textProgram_, "uProjection");
        textTexture_ = glGetUniformLocation(textProgram_, "uTexture");
    }
    if (particleProgram_) {
        particleViewProj_ = glGetUniformLocation(particleProgram_, "uViewProj");
        particleRight_ = glGetUniformLocation(particleProgram_, "uCameraRight");
        particleUp_ = glGetUniformLocation(particleProgram_, "uCameraUp");
    }
    glGenBuffers(1, &instanceBuffer_);

    glGenVertexArrays(1, &quadVao_);
    glGenBuffers(1, &quadBuffer_);
    glBindVertexArray(quadVao_);
    // The attribute layout records whichever array buffer is bound when it is set, so the buffer
    // has to be bound before the call below.
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    bindUiVertexLayout();

    // Listed around the square, because drawParticles draws the four corners as a triangle fan.
    const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleCorners_);
    glGenBuffers(1, &particleBuffer_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleCorners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
    // Slot 0 keeps the corner buffer it was given above; the three slots below read the particle
    // buffer. One vertex array can thus mix both sources.
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    const GLsizei stride = sizeof(Particle);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Particle, positionSize)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Particle, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Particle, rotation)));
    // A divisor of 1 moves these slots on once per particle and not once per corner, so the four
    // corners share one particle's data.
    for (GLuint slot = 1; slot <= 3; ++slot)
        glVertexAttribDivisor(slot, 1);
    glBindVertexArray(0);
}

// Names are checked where an object may not have been built: programs can fail, and the shadow
// target appears only with the first shadow.
ScenePass::~ScenePass() {
    if (!isCurrent(context_)) return; // the context took its objects with it
    GLuint programs[] = {depthProgram_, textProgram_, particleProgram_, skinnedDepthProgram_};
    for (GLuint p : programs)
        if (p) glDeleteProgram(p);
    for (const auto& [key, lit] : litPrograms_)
        if (lit.program) glDeleteProgram(lit.program);
    GLuint buffers[] = {instanceBuffer_, quadBuffer_, particleCorners_, particleBuffer_};
    glDeleteBuffers(4, buffers);
    GLuint arrays[] = {quadVao_, particleVao_};
    glDeleteVertexArrays(2, arrays);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
    glDeleteBuffers(1, &paletteBuffer_);
    glDeleteTextures(1, &paletteTexture_);
}

// Builds a program for one combination of lights on first use and returns the cached one
// afterwards. Returns null when the build failed. Callers keep the counts within the limits above,
// otherwise two combinations could share a key.
const ScenePass::LitProgram* ScenePass::litProgram(int extraSuns, int points, bool shadowed, bool skinned) {
    // Packs the four choices into one number. Points run from 0 to 8, hence the factor 9: no extra
    // sun, 1 point, shadowed and not skinned gives ((0 + 1) * 2 + 1) * 2 + 0 = 6.
    int key = ((extraSuns * (kMaxPoints + 1) + points) * 2 + (shadowed ? 1 : 0)) * 2 + (skinned ? 1 : 0);
    auto found = litPrograms_.find(key);
    if (found != litPrograms_.end()) return found->second.program ? &found->second : nullptr;
    std::string source = "#define EXTRA_SUNS " + std::to_string(extraSuns) + "\n#define POINT_LIGHTS " +
                         std::to_string(points) + "\n#define SHADOWED " + (shadowed ? "1" : "0") + "\n" +
                         shaders::kLitFragment;
    // The entry is made before the build, so a failure is remembered as program 0 and not compiled
    // again in each frame.
    LitProgram& lit = litPrograms_[key];
    std::string skinnedVertex = std::string(shaders::kSkinning) + shaders::kSkinnedLitVertex;
    lit.program = skinned ? buildProgram("skinned lit", skinnedVertex.c_str(), source.c_str())
                          : buildProgram("lit", shaders::kLitVertex, source.c_str());
    if (!lit.program) return nullptr;
    auto u = [&](const char* name) { return glGetUniformLocation(lit.program, name); };
    // Filled by position, so this order must match the fields of LitUniforms. A name the shader
    // does not use gives -1, which the glUniform calls ignore.
    lit.u = {u("uViewProj"),     u("uCameraPos"),      u("uSunDir"),       u("uSunColor"),
             u("uExtraSunDir"),  u("uExtraSunColor"),  u("uShadowMatrix"), u("uShadowMap"),
             u("uShadowParams"), u("uShadowDistance"), u("uPointPos"),     u("uPointColor"),
             u("uSky"),          u("uGround"),         u("uFog"),          u("uExposure"),
             u("uPalette")};
    return &lit;
}

// Adds what this object shows, then goes down into its children. The object's own activity is the
// caller's concern; just the children are tested here. Without honourSceneActivity a child needs
// only its own flag, so a model under an inactive parent can still be drawn as an icon.
void ScenePass::addRenderers(const GameObject& object, bool honourSceneActivity, uint64_t frame) {
    for (const auto& c : object.components()) {
        if (auto* r = dynamic_cast<const MeshRenderer*>(c.get())) {
            if (!r->enabled() || !r->mesh) continue;
            const GpuMesh* gpu = gpuMesh(*r->mesh, context_);
            if (!gpu) continue;
            Item item;
            item.mesh = gpu;
            // A mesh without coarser cuts gets no source, which tells chooseDetails to leave the
            // item alone.
            item.source = r->mesh->details.empty() ? nullptr : r->mesh.get();
            glm::mat4 model = object.transform().localToWorldMatrix();
            glm::mat3 linear(model);
            float det = glm::determinant(linear);
            // Normals need the inverse transpose to stay perpendicular under uneven scale. A model
            // flattened to zero volume has no inverse, so its plain matrix is used.
            glm::mat3 normal = std::abs(det) > 1e-12f ? glm::inverseTranspose(linear) : linear;
            item.data.model = model;
            for (int i = 0; i < 3; ++i)
                item.data.normalMatrix[i] = glm::vec4(normal[i], 0.0f);
            const Material& m = r->material;
            setMaterial(m, item.data);
            const Bounds& b = r->mesh->bounds;
            // These bounds stay in the mesh's own space; collectedCorners applies the model matrix
            // to them.
            item.bounds = b;
            item.center = glm::vec3(model * glm::vec4(b.center(), 1.0f));
            // The largest axis scale keeps the sphere around the whole box. A 2 x 2 x 2 box scaled
            // by (1, 3, 1) gets a radius of 0.5 * 3.46 * 3, about 5.2.
            float scale = std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
            item.radius = 0.5f * glm::length(b.size()) * scale;
            item.castShadows = r->castShadows;
            item.transparent = m.baseColor.a < 0.999f;
            // A negative determinant means that the scale mirrors the mesh and turns its
            // triangles' winding, which drawGroups makes up for.
            item.mirrored = det < 0.0f;
            items_.push_back(item);
        } else if (auto* skin = dynamic_cast<const SkinnedMeshRenderer*>(c.get())) {
            addSkinned(*skin);
        } else if (auto* t = dynamic_cast<const TextMesh*>(c.get())) {
            if (!t->enabled() || t->text.empty() || t->color.a <= 0.0f) continue;
            TextLayout layout;
            // Rasterised at twice the nominal size: world text is often seen larger than its pixels.
            layout.pixelSize = std::clamp(t->fontSize, 4, 128) * 2;
            layout.alignment = int(t->alignment);
            const TextTexture& tex = texts_.get(t->text, layout, frame);
            if (!tex.texture || tex.lineHeight <= 0) continue;
            // World units per texture pixel, chosen so that one line is characterSize tall. With a
            // size of 0.5 and lines of 32 pixels, a texture 128 pixels wide spans 2 units.
            float unit = t->characterSize / float(tex.lineHeight);
            glm::vec2 size = glm::vec2(tex.size) * unit;
            int h = horizontalOf(t->anchor), v = verticalOf(t->anchor);
            // Reads left to right for a camera looking along the object's forward axis: the camera's
            // right is forward × up, which is local -x.
            float left = -size.x * 0.5f * float(h), top = size.y * 0.5f * float(v);
            // Places the unit quad of drawWorldTexts: corner (0, 0) lands at (-left, top), and
            // corner (1, 1) one width further along -x and one height lower.
            glm::mat4 place = glm::translate(glm::mat4(1.0f), glm::vec3(-left, top, 0.0f)) *
                              glm::scale(glm::mat4(1.0f), glm::vec3(-size.x, -size.y, 1.0f));
            // Keeps a pointer to the cached texture, so the cache must not evict it before the
            // texts are drawn.
            worldTexts_.push_back({&tex, object.transform().localToWorldMatrix() * place, t->color});
        } else if (auto* ps = dynamic_cast<const ParticleSystem*>(c.get())) {
            if (!ps->enabled() || ps->particleCount() == 0) continue;
            // Particles are moved into world space here, so that systems with different transforms
            // can be sorted and drawn together.
            glm::mat4 toWorld = ps->simulationToWorld();
            for (const engine::Particle& p : ps->particles()) {
                if (p.size <= 0.0f || p.color.a <= 0.0f) continue;
                glm::vec3 world = glm::vec3(toWorld * glm::vec4(p.position, 1.0f));
                particles_.push_back({glm::vec4(world, p.size), p.color, 0.0f});
            }
        }
    }
    for (const auto& child : object.children()) {
        if (!child->activeSelf()) continue;
        if (honourSceneActivity && !child->activeInHierarchy()) continue;
        addRenderers(*child, honourSceneActivity, frame);
    }
}

// Adds one skin and appends its bone matrices to the palette shared by the frame. For the shadow,
// each cut with the same number of bones replaces the one before, so the last that fits is used.
void ScenePass::addSkinned(const SkinnedMeshRenderer& r) {
    if (!r.enabled() || !r.mesh) return;
    const GpuMesh* gpu = gpuSkinnedMesh(*r.mesh, context_);
    if (!gpu) return;
    Item item;
    item.mesh = gpu;
    item.skinned = true;
    item.source = r.mesh->details.empty() ? nullptr : r.mesh.get();
    // The coarsest cut that fits the same bones casts the shadow.
    for (const MeshDetail& d : r.mesh->details)
        if (auto* cut = dynamic_cast<const SkinnedMesh*>(d.mesh.get());
            cut && cut->boneCount() == r.mesh->boneCount())
            if (const GpuMesh* g = gpuSkinnedMesh(*cut, context_)) item.shadowMesh = g;
    // The palette places the skin in the world, so the instance's own matrices stay the identity.
    item.data.model = glm::mat4(1.0f);
    for (int i = 0; i < 3; ++i)
        item.data.normalMatrix[i] = glm::vec4(glm::mat3(1.0f)[i], 0.0f);
    // Read before this skin's rows are added, so it is the index of its first texel. After skins
    // with 20 bones in total it is 60, as a bone takes three texels.
    item.data.normalMatrix[0].w = float(palette_.size());
    setMaterial(r.material, item.data);
    // Skins are drawn in the pass without blending, so the material's alpha is set aside.
    item.data.color.a = 1.0f;
    r.skinningMatrices(skinScratch_);
    // Stores the upper three rows of each matrix. The last row of an affine matrix is always 0, 0,
    // 0, 1 and need not be sent.
    for (const glm::mat4& m : skinScratch_)
        for (int row = 0; row < 3; ++row)
            palette_.push_back(glm::vec4(m[0][row], m[1][row], m[2][row], m[3][row]));
    // Already in world space, which agrees with the identity model matrix when collectedCorners
    // multiplies the two.
    item.bounds = r.worldBounds();
    item.center = item.bounds.center();
    item.radius = 0.5f * glm::length(item.bounds.size());
    item.castShadows = r.castShadows;
    items_.push_back(item);
}

// The lists are emptied together because skinned items hold offsets into the palette.
void ScenePass::clearCollected() {
    items_.clear();
    worldTexts_.clear();
    particles_.clear();
    palette_.clear();
}

// Sends the bone rows as a buffer texture with one RGBA32F texel for each vec4. A frame without
// skins uploads nothing.
void ScenePass::uploadPalette() {
    if (palette_.empty()) return;
    glBindBuffer(GL_TEXTURE_BUFFER, paletteBuffer_);
    glBufferData(GL_TEXTURE_BUFFER, GLsizeiptr(palette_.size() * sizeof(glm::vec4)), palette_.data(),
                 GL_STREAM_DRAW);
    glBindTexture(GL_TEXTURE_BUFFER, paletteTexture_);
    glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, paletteBuffer_);
    glBindTexture(GL_TEXTURE_BUFFER, 0);
    glBindBuffer(GL_TEXTURE_BUFFER, 0);
}

void ScenePass::chooseDetails(const SceneView& view, glm::ivec2 viewport) {
    // A bounding sphere of radius r at distance d spans r · scale / d pixels across the viewport.
    float scale = float(viewport.y) / std::tan(glm::radians(view.fieldOfView) * 0.5f);
    // Chooses from the source mesh and not from the last choice, so drawing the same lists again
    // from another view starts fresh. It must run before draw sorts, since the sort goes by the
    // chosen mesh.
    for (Item& i : items_) {
        if (!i.source) continue;
        float distance = glm::distance(i.center, view.position);
        // With a height of 720 and a 60 degree view, scale is about 1247, so a radius of 1 at
        // distance 10 spans about 125 pixels. A camera inside the sphere gets a huge number, which
        // also avoids dividing by zero.
        float pixels = distance > i.radius ? i.radius * scale / distance : 1e9f;
        const Mesh& cut = i.source->detailFor(pixels);
        if (!i.skinned) {
            // If the cut has no GPU copy, the item keeps the mesh it had.
            if (const GpuMesh* gpu = gpuMesh(cut, context_)) i.mesh = gpu;
        } else if (auto* skin = dynamic_cast<const SkinnedMesh*>(&cut);
                   skin && skin->boneCount() == static_cast<const SkinnedMesh*>(i.source)->boneCount()) {
            // A skin's cuts must fit its bones; one that does not is passed over.
            if (const GpuMesh* gpu = gpuSkinnedMesh(*skin, context_)) i.mesh = gpu;
        }
    }
}

// Gathers both the scene's roots and the survivor roots. A root's activity is tested here because
// addRenderers tests only children.
void ScenePass::collectScene(const Engine& engine, uint64_t frame) {
    clearCollected();
    auto visitRoots = [&](const auto& roots) {
        for (const auto& root : roots)
            if (root->activeInHierarchy()) addRenderers(*root, true, frame);
    };
    visitRoots(engine.sceneRoots());
    visitRoots(engine.survivorRoots());
}

// Collects one object and its children whatever the activity of its parents. It replaces the lists
// of the frame.
void ScenePass::collectSubtree(const GameObject& root, uint64_t frame) {
    clearCollected();
    addRenderers(root, false, frame);
}

std::vector<glm::vec3> ScenePass::collectedCorners() const {
    std::vector<glm::vec3> corners;
    corners.reserve(items_.size() * 8);
    // The three low bits of k choose min or max for x, y and z: k = 5, binary 101, takes max x,
    // min y and max z.
    for (const Item& i : items_)
        for (int k = 0; k < 8; ++k) {
            glm::vec3 local((k & 1) ? i.bounds.max.x : i.bounds.min.x,
                            (k & 2) ? i.bounds.max.y : i.bounds.min.y,
                            (k & 4) ? i.bounds.max.z : i.bounds.min.z);
            corners.push_back(glm::vec3(i.data.model * glm::vec4(local, 1.0f)));
        }
    return corners;
}

// The box around all collected meshes in world space. With no mesh it returns false and leaves the
// output as it was; texts and particles do not count.
bool ScenePass::collectedBounds(Bounds& out) const {
    if (items_.empty()) return false;
    std::vector<glm::vec3> corners = collectedCorners();
    out.min = out.max = corners.front();
    for (const glm::vec3& c : corners) {
        out.min = glm::min(out.min, c);
        out.max = glm::max(out.max, c);
    }
    return true;
}

// Gathers the active lights and the first enabled Environment the walk meets. Later environments
// are ignored, and without one the defaults of a fresh Environment apply.
Lighting ScenePass::sceneLighting(const Engine& engine) {
    Lighting l;
    const Environment* env = nullptr;
    bool anyLight = false;
    engine.forEachObject(
        [&](GameObject& o) {
            if (!o.activeInHierarchy()) return;
            for (const auto& c : o.components()) {
                if (!env)
                    if (auto* e = dynamic_cast<const Environment*>(c.get()); e && e->enabled()) env = e;
                auto* light = dynamic_cast<const Light*>(c.get());
                if (!light || !light->enabled()) continue;
                // Set for a light of zero intensity too, so a scene dimmed on purpose stays dark
                // and does not get the fallback sun.
                anyLight = true;
                glm::vec3 color = srgbToLinear(light->color) * std::max(light->intensity, 0.0f);
                if (light->type == LightType::Directional) {
                    Lighting::Sun sun{glm::normalize(o.transform().forward()), color, light->shadows};
                    // The shadowed sun goes first: only sun 0 reads the shadow map.
                    bool first = sun.shadows && (l.suns.empty() || !l.suns.front().shadows);
                    if (first)
                        l.suns.insert(l.suns.begin(), sun);
                    else
                        l.suns.push_back(sun);
                } else {
                    l.points.push_back({o.transform().position(), color, std::max(light->range, 0.01f)});
                }
            }
        },
        false);
    Environment defaults;
    const Environment& e = env ? *env : defaults;
    l.sky = srgbToLinear(e.skyColor) * e.ambientIntensity;
    l.ground = srgbToLinear(e.groundColor) * e.ambientIntensity;
    // Provisional when the fog follows the camera: render then puts the background colour in its
    // place.
    l.fogColor = srgbToLinear(e.fogColor);
    l.fogFromCamera = e.fogFromCamera;
    l.fogDensity = std::max(e.fogDensity, 0.0f);
    l.shadowDistance = std::max(e.shadowDistance, 1.0f);
    l.exposure = std::max(e.exposure, 0.0f);
    // A scene with no light at all still shows its shapes: a soft sun from above and behind.
    if (!anyLight) l.suns.push_back({glm::normalize(glm::vec3(0.3f, -1.0f, 0.5f)), glm::vec3(0.8f), false});
    return l;
}

// Creates the depth texture on first use and gives it new storage when shadowMapSize changes. The
// framebuffer is bound only when something was rebuilt, so drawShadowMap binds it again.
void ScenePass::ensureShadowTarget() {
    if (shadowFbo_ && shadowTextureSize_ == shadowMapSize) return;
    if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
    if (!shadowTexture_) glGenTextures(1, &shadowTexture_);
    shadowTextureSize_ = shadowMapSize;
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowMapSize, shadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes a lookup compare a depth with the stored one and return how much is lit. Together with
    // linear filtering this softens the edge between neighbouring texels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // The framebuffer has no colour attachment, and without these two calls OpenGL 3.3 would count
    // it as incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
}

// Appends the instances in the given order and returns the index of the first. The list must not
// be sorted again afterwards, or the draws would read other items' data.
size_t ScenePass::stage(const std::vector<const Item*>& items) {
    size_t base = upload_.size();
    for (const Item* i : items)
        upload_.push_back(i->data);
    return base;
}

// Draws a sorted list whose first instance sits at index base of the instance buffer. In a list
// that is not sorted the result is the same, with more calls.
void ScenePass::drawGroups(std::span<const Item* const> items, size_t base, bool shadowPass,
                           RenderStats& stats) {
    // Items arrive sorted by (mirrored, mesh); each run becomes one instanced call.
    auto meshOf = [shadowPass](const Item* i) { return shadowPass ? i->caster() : i->mesh; };
    for (size_t start = 0; start < items.size();) {
        size_t end = start + 1;
        // Extends the run while mesh and mirroring stay the same. Items A, A, B staged at base 10
        // give one call with two instances from 10 and one call with a single instance from 12.
        while (end < items.size() && meshOf(items[end]) == meshOf(items[start]) &&
               items[end]->mirrored == items[start]->mirrored)
            ++end;
        const GpuMesh* mesh = meshOf(items[start]);
        // Two mirrorings cancel out: a mirrored item in a mirroring view keeps the usual winding,
        // and just one of the two turns it.
        glFrontFace(items[start]->mirrored != viewMirrored_ ? GL_CW : GL_CCW);
        glBindVertexArray(mesh->vao);
        // The instance pointers read the array buffer bound now, which is not part of the VAO: bound
        // here, so that no upload or pass before it can leave another one in its place.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // OpenGL 3.3 has no draw call that starts at a given instance, so the attributes are
        // pointed at the run's first instance instead.
        bindInstanceAttributes((base + start) * sizeof(InstanceData));
        glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                GLsizei(end - start));
        ++stats.drawCalls;
        if (!shadowPass) stats.triangles += int(end - start) * mesh->indexCount / 3;
        start = end;
    }
    glFrontFace(GL_CCW);
}

namespace {
// Puts mirrored items after the others and orders by address within each group. std::less is used
// because a plain < between unrelated pointers has no guaranteed order.
bool byBatch(const void* am, bool amir, const void* bm, bool bmir) {
    return amir != bmir ? !amir : std::less<const void*>()(am, bm);
}
} // namespace

// Works out the area a shadow map must cover, the casters that can reach it, and the matrices. It
// expects at least one collected item, which draw checks beforehand. The caster pointers refer to
// items_ and last until the next collection.
ScenePass::ShadowSetup ScenePass::prepareShadow(const SceneView& view, const Lighting::Sun& sun,
                                                float distance) {
    ShadowSetup setup;
    glm::vec3 dir = glm::normalize(sun.direction);
    glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // Looks from the world origin, so this matrix depends on the sun's direction alone.
    // Light-space positions stay comparable between frames, which the snapping to texels below
    // relies on.
    glm::mat4 lightView = glm::lookAt(glm::vec3(0.0f), dir, up);
    auto toLight = [&](glm::vec3 p) { return glm::vec3(lightView * glm::vec4(p, 1.0f)); };

    // The map covers where the visible part of the view (up to the shadow distance) meets what
    // there is to receive a shadow, seen along the light. A small range then gets fine texels even
    // though the camera's frustum is wide and deep.
    float nearD = view.nearClip, farD = std::min(view.farClip, distance);
    float tanY = std::tan(glm::radians(view.fieldOfView) * 0.5f), tanX = tanY * view.aspect;
    glm::mat4 cameraToWorld = glm::inverse(view.view);
    glm::vec3 viewMin(1e30f), viewMax(-1e30f);
    // The eight corners of the visible part of the view: at depth d the view reaches tanX * d
    // sideways and tanY * d upwards, with the camera looking along -z.
    for (float d : {nearD, farD})
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                glm::vec3 p =
                    toLight(glm::vec3(cameraToWorld * glm::vec4(sx * tanX * d, sy * tanY * d, -d, 1.0f)));
                viewMin = glm::min(viewMin, p);
                viewMax = glm::max(viewMax, p);
            }
    Bounds scene;
    collectedBounds(scene);
    glm::vec3 sceneMin(1e30f), sceneMax(-1e30f);
    for (int k = 0; k < 8; ++k) {
        glm::vec3 corner((k & 1) ? scene.max.x : scene.min.x, (k & 2) ? scene.max.y : scene.min.y,
                         (k & 4) ? scene.max.z : scene.min.z);
        glm::vec3 p = toLight(corner);
        sceneMin = glm::min(sceneMin, p);
        sceneMax = glm::max(sceneMax, p);
    }
    // The overlap of view and scene across the light. A small room seen by a far-reaching camera
    // thus gets a map of the room's size.
    glm::vec2 lo = glm::max(glm::vec2(viewMin), glm::vec2(sceneMin));
    glm::vec2 hi = glm::min(glm::vec2(viewMax), glm::vec2(sceneMax));
    if (hi.x <= lo.x || hi.y <= lo.y) return setup; // nothing in view can be shadowed

    // A square whose side moves in half-metre steps and whose centre moves in whole texels, so the
    // shadow edges stay put while the camera makes small moves.
    float side = std::ceil(std::max(hi.x - lo.x, hi.y - lo.y) * 2.0f + 0.5f) * 0.5f;
    // An overlap 12.3 wide gives ceil(25.1) * 0.5 = 13, and with a map of 2048 a texel covers
    // about 0.0063. The side exceeds the overlap by at least a quarter unit, which leaves room for
    // moving the centre.
    float texelWorld = side / float(shadowMapSize);
    glm::vec2 c = glm::floor((lo + hi) * 0.5f / texelWorld) * texelWorld;
    float half = side * 0.5f;
    // Depth: from the nearest caster (towards the light) to the farthest receiver.
    float zFar = -std::max(viewMin.z, sceneMin.z), zNear = -sceneMax.z;
    // The depth range is made enormous so that only the four sides cull. An object between the sun
    // and the view must stay, even when the camera cannot see it.
    Frustum columns(glm::ortho(c.x - half, c.x + half, c.y - half, c.y + half, -1e6f, 1e6f) * lightView);
    for (const Item& i : items_) {
        if (!i.castShadows || i.transparent || !columns.visible(i.center, i.radius)) continue;
        float z = -toLight(i.center).z;
        // A caster that lies wholly beyond the farthest receiver cannot throw a shadow on anything
        // in view.
        if (z - i.radius > zFar) continue;
        // Pulls the near plane towards the light until the whole caster fits; otherwise its front
        // would be clipped and leave a hole in the shadow.
        zNear = std::min(zNear, z - i.radius);
        setup.casters.push_back(&i);
    }
    // Skins last: they take another program.
    std::sort(setup.casters.begin(), setup.casters.end(), [](const Item* a, const Item* b) {
        // True only when b is the skinned one, so static casters come first. drawShadowMap depends
        // on this split to change programs once.
        if (a->skinned != b->skinned) return b->skinned;
        return byBatch(a->caster(), a->mirrored, b->caster(), b->mirrored);
    });
    glm::mat4 lightProj =
        glm::ortho(c.x - half, c.x + half, c.y - half, c.y + half, zNear - 0.5f, zFar + 0.5f);
    setup.lightViewProj = lightProj * lightView;
    // Maps clip coordinates from -1..1 to the 0..1 range of texture lookups and stored depth: -1
    // becomes 0 and 1 becomes 1.
    const glm::mat4 bias(0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1.0f);
    setup.shadowMatrix = bias * setup.lightViewProj;
    setup.texelWorld = texelWorld;
    setup.active = true;
    return setup;
}

// The casters must have been staged at base in the order of the setup. It leaves the shadow
// framebuffer and its viewport set, and draw puts both back.
void ScenePass::drawShadowMap(const ShadowSetup& setup, size_t base, RenderStats& stats) {
    ensureShadowTarget();
    stats.shadowCasters = int(setup.casters.size());
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowMapSize, shadowMapSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glUseProgram(depthProgram_);
    glUniformMatrix4fv(depthViewProj_, 1, GL_FALSE, glm::value_ptr(setup.lightViewProj));
    // Both faces, so open shapes (planes, thin boards) cast too; the offset keeps lit faces clean.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    // The sort placed skins last, so everything before the first one is static. With no skin the
    // search ends at the end, and all casters are static.
    auto firstSkin =
        std::find_if(setup.casters.begin(), setup.casters.end(), [](const Item* i) { return i->skinned; });
    size_t statics = size_t(firstSkin - setup.casters.begin());
    std::span<const Item* const> casters(setup.casters);
    drawGroups(casters.first(statics), base, true, stats);
    if (statics < casters.size() && skinnedDepthProgram_) {
        glUseProgram(skinnedDepthProgram_);
        // Uniforms belong to a program, so the matrix has to be set again after the switch.
        glUniformMatrix4fv(skinnedDepthViewProj_, 1, GL_FALSE, glm::value_ptr(setup.lightViewProj));
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_BUFFER, paletteTexture_);
        glUniform1i(skinnedDepthPalette_, 2);
        // Later code binds its textures without choosing a unit and counts on unit 0 being active.
        glActiveTexture(GL_TEXTURE0);
        drawGroups(casters.subspan(statics), base + statics, true, stats);

    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Draws the collected lists into the given framebuffer, which the caller has already cleared. The
// order is fixed: choose meshes, sort, stage, upload, then draw, because each step relies on the
// result of the one before.
void ScenePass::draw(const SceneView& view, const Lighting& lighting, GLuint framebuffer, glm::ivec2 viewport,
                     RenderStats& stats) {
    if (!ready()) return;
    upload_.clear();
    // A view that mirrors the world (a camera built to show +x on the right) turns every winding.
    viewMirrored_ = glm::determinant(glm::mat3(view.view)) < 0.0f;
    glm::mat4 viewProj = view.projection * view.view;
    Frustum frustum(viewProj);
    chooseDetails(view, viewport);

    bool shadowed = shadowsEnabled && !lighting.suns.empty() && lighting.suns[0].shadows && !items_.empty();
    ShadowSetup shadow;
    if (shadowed) {
        shadow = prepareShadow(view, lighting.suns[0], lighting.shadowDistance);
        // When the light reaches nothing in view, the flag drops and a program without shadow
        // lookups is used.
        shadowed = shadow.active;
    }

    std::vector<const Item*> opaque, transparent, skinned;
    for (const Item& i : items_) {
        // Culls for the camera only. Casters were chosen separately, so an object outside the view
        // can still throw its shadow into it.
        if (!frustum.visible(i.center, i.radius)) continue;
        (i.skinned ? skinned : i.transparent ? transparent : opaque).push_back(&i);
    }
    stats.meshesDrawn = int(opaque.size() + transparent.size());
    stats.skinnedMeshes = int(skinned.size());
    // Three texels make one bone. The count covers the collected skins, including those just
    // culled.
    stats.skinnedBones = int(palette_.size() / 3);
    std::sort(skinned.begin(), skinned.end(),
              [&](const Item* a, const Item* b) { return std::less<const void*>()(a->mesh, b->mesh); });
    // Batches by mesh; inside a batch near to far (big things like floors last), so the depth test
    // rejects hidden pixels before they are shaded, which is most of the cost on llvmpipe.
    auto nearness = [&](const Item* i) { return glm::distance(i->center, view.position) + i->radius; };
    // Mesh and mirroring decide first, so equal items stay side by side for drawGroups; nearness
    // only orders the items inside a batch.
    std::sort(opaque.begin(), opaque.end(), [&](const Item* a, const Item* b) {
        if (a->mesh != b->mesh || a->mirrored != b->mirrored)
            return byBatch(a->mesh, a->mirrored, b->mesh, b->mirrored);
        return nearness(a) < nearness(b);
    });
    // Depth along the viewing direction, not the distance to the eye, so panes side by side at the
    // same depth count as equal.
    auto depthOf = [&](const Item* i) { return glm::dot(i->center - view.position, view.forward); };
    std::sort(transparent.begin(), transparent.end(),
              [&](const Item* a, const Item* b) { return depthOf(a) > depthOf(b); });

    // One upload of every instance of the frame, then draws by range.
    size_t casterBase = stage(shadow.casters);
    size_t opaqueBase = stage(opaque);
    size_t transparentBase = stage(transparent);
    size_t skinnedBase = stage(skinned);
    uploadPalette();
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(upload_.size() * sizeof(InstanceData)), upload_.data(),
                 GL_STREAM_DRAW);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    if (shadowed) drawShadowMap(shadow, casterBase, stats);

    // The shadow pass may have changed framebuffer and viewport, so both are set again here.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, viewport.x, viewport.y);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Sun 0 (the shadowed one, when there is one) has its own path in the shader; the rest are
    // written out in a program made for their count.
    int extra = std::clamp(int(lighting.suns.size()) - 1, 0, kMaxSuns - 1);
    // The lights nearest the camera win when there are more than the shader takes.
    std::vector<Lighting::Point> points = lighting.points;
    // Compares the distance to the edge of each light's range. A light 20 away with range 15
    // scores 5 and goes before one 8 away with range 2, which scores 6.
    std::sort(points.begin(), points.end(), [&](const Lighting::Point& a, const Lighting::Point& b) {
        return glm::distance(a.position, view.position) - a.range <
               glm::distance(b.position, view.position) - b.range;
    });
    int pointCount = std::min<int>(int(points.size()), kMaxPoints);
    // With six suns extra is 3, so sun 0 and the next three are used and the last two are left
    // out.
    const LitProgram* program = litProgram(extra, pointCount, shadowed);
    if (!program) {
        glDisable(GL_CULL_FACE);
        return;
    }
    // Both lit programs (plain and skinned) take the same lights.
    auto useLit = [&](const LitProgram& lit) {
        const LitUniforms& uniforms = lit.u;
        glUseProgram(lit.program);
        glUniformMatrix4fv(uniforms.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform3fv(uniforms.cameraPos, 1, glm::value_ptr(view.position));
        // Without any sun the main colour stays black, so the valid but arbitrary direction adds
        // no light.
        glm::vec3 mainDir(0, -1, 0), mainColor(0.0f);
        if (!lighting.suns.empty()) {
            mainDir = glm::normalize(lighting.suns[0].direction);
            mainColor = lighting.suns[0].color;
        }
        glUniform3fv(uniforms.sunDir, 1, glm::value_ptr(mainDir));
        glUniform3fv(uniforms.sunColor, 1, glm::value_ptr(mainColor));
        glm::vec3 extraDir[kMaxSuns - 1], extraColor[kMaxSuns - 1];
        // Fills and later uploads only the first extra entries, matching the count the program was
        // compiled for.
        for (int i = 0; i < extra; ++i) {
            extraDir[i] = glm::normalize(lighting.suns[size_t(i + 1)].direction);
            extraColor[i] = lighting.suns[size_t(i + 1)].color;
        }
        if (extra > 0) {
            glUniform3fv(uniforms.extraSunDir, extra, glm::value_ptr(extraDir[0]));
            glUniform3fv(uniforms.extraSunColor, extra, glm::value_ptr(extraColor[0]));
        }
        if (shadowed) {
            glUniformMatrix4fv(uniforms.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadow.shadowMatrix));
            // The shadow map takes unit 1 and the bone palette unit 2, so both can stay bound
            // while unit 0 serves ordinary textures.
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, shadowTexture_);
            glUniform1i(uniforms.shadowMap, 1);
            glActiveTexture(GL_TEXTURE0);
            // Lookups move along the normal by about a shadow texel's world size.
            glUniform3f(uniforms.shadowParams, 1.0f / float(shadowMapSize), 1.5f * shadow.texelWorld,
                        lighting.shadowDistance * 0.8f);
            glUniform1f(uniforms.shadowDistance, lighting.shadowDistance);
        }
        glm::vec3 pointPos[kMaxPoints];
        glm::vec4 pointColor[kMaxPoints];
        for (int i = 0; i < pointCount; ++i) {
            pointPos[i] = points[size_t(i)].position;
            // The range travels in the fourth component beside the colour, which saves a uniform
            // array.
            pointColor[i] = glm::vec4(points[size_t(i)].color, points[size_t(i)].range);
        }
        if (pointCount > 0) {
            glUniform3fv(uniforms.pointPos, pointCount, glm::value_ptr(pointPos[0]));
            glUniform4fv(uniforms.pointColor, pointCount, glm::value_ptr(pointColor[0]));
        }
        glUniform3fv(uniforms.sky, 1, glm::value_ptr(lighting.sky));
        glUniform3fv(uniforms.ground, 1, glm::value_ptr(lighting.ground));
        glUniform4f(uniforms.fog, lighting.fogColor.r, lighting.fogColor.g, lighting.fogColor.b,
                    lighting.fogDensity);
        glUniform1f(uniforms.exposure, lighting.exposure);
    };
    useLit(*program);

    drawGroups(opaque, opaqueBase, false, stats);
    // Skins use a second program with the same light counts, so every uniform is set again for it.
    // If it cannot be built, the skins are left out and the rest is drawn.
    if (!skinned.empty())
        if (const LitProgram* skinProgram = litProgram(extra, pointCount, shadowed, true)) {
            useLit(*skinProgram);
            glActiveTexture(GL_TEXTURE2);
            glBindTexture(GL_TEXTURE_BUFFER, paletteTexture_);
            glUniform1i(skinProgram->u.palette, 2);
            glActiveTexture(GL_TEXTURE0);
            drawGroups(skinned, skinnedBase, false, stats);
        }

    glEnable(GL_BLEND);
    // Alpha uses its own factors so that coverage adds up: half-transparent over an empty
    // background gives alpha 0.5, where the colour factors would give 0.25. renderIcon divides by
    // this alpha.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces test depth but do not write it, so one drawn early cannot hide another that
    // is drawn later.
    glDepthMask(GL_FALSE);
    // One call each: far to near matters more than batching here.
    for (size_t k = 0; k < transparent.size(); ++k)
        drawGroups(std::span<const Item* const>(&transparent[k], 1), transparentBase + k, false, stats);
    drawWorldTexts(view, stats);
    drawParticles(view, stats);
    // The depth mask, blending and culling are put back so that the next clear and the passes
    // after this one start from a known state.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

// Draws one quad for each text in the order of collection. The textures are bound on unit 0, which
// the earlier passes leave active.
void ScenePass::drawWorldTexts(const SceneView& view, RenderStats& stats) {
    if (worldTexts_.empty() || !textProgram_) return;
    glm::mat4 viewProj = view.projection * view.view;
    // Texts can be seen from both sides, so culling is off while they are drawn and is switched on
    // again at the end for the code that follows.
    glDisable(GL_CULL_FACE);
    glUseProgram(textProgram_);
    glUniformMatrix4fv(textProjection_, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1i(textTexture_, 0);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    for (const WorldText& t : worldTexts_) {
        UiVertex quad[6];
        const glm::vec2 corners[6] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
        for (int k = 0; k < 6; ++k) {
            // The corners are moved into world space here on the CPU, so the shader needs just the
            // view-projection matrix as its projection.
            glm::vec4 p = t.model * glm::vec4(corners[k], 0.0f, 1.0f);
            // Through a mirroring view the text is laid the other way, so it still reads forwards.
            glm::vec2 uv = viewMirrored_ ? glm::vec2(1.0f - corners[k].x, corners[k].y) : corners[k];
            quad[k] = UiVertex::plain(glm::vec3(p), uv, t.color);
        }
        // New storage for each text lets draws already issued keep the vertices they were given.
        glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
        glBindTexture(GL_TEXTURE_2D, t.texture->texture->texture);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        ++stats.drawCalls;
    }
    glEnable(GL_CULL_FACE);
}

// Sorts and draws the particles of all systems together, so puffs from different systems also
// blend in the right order. Sorting the list in place is fine because nothing refers to its
// positions.
void ScenePass::drawParticles(const SceneView& view, RenderStats& stats) {
    if (particles_.empty() || !particleProgram_) return;
    glm::mat4 viewProj = view.projection * view.view;
    glm::mat4 cameraToWorld = glm::inverse(view.view);
    // The first two columns of the camera-to-world matrix are the camera's right and up axes in
    // the world; the shader gets them to turn the quads towards the viewer.
    glm::vec3 right = glm::vec3(cameraToWorld[0]), up = glm::vec3(cameraToWorld[1]);
    // Far to near, so overlapping puffs blend in order.
    std::sort(particles_.begin(), particles_.end(), [&](const Particle& a, const Particle& b) {
        return glm::dot(glm::vec3(a.positionSize) - view.position, view.forward) >
               glm::dot(glm::vec3(b.positionSize) - view.position, view.forward);
    });
    glDisable(GL_CULL_FACE);
    glUseProgram(particleProgram_);
    glUniformMatrix4fv(particleViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(particleRight_, 1, glm::value_ptr(right));
    glUniform3fv(particleUp_, 1, glm::value_ptr(up));
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(particles_.size() * sizeof(Particle)), particles_.data(),
                 GL_STREAM_DRAW);
    // One call draws the four shared corners once for each particle.
    glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, GLsizei(particles_.size()));
    ++stats.drawCalls;
    glEnable(GL_CULL_FACE);
}

} // namespace engine::gl

/*
 * Turns meshes, skinned meshes and sprites into OpenGL objects the first time they are asked for
 * and caches the result in their renderData. Each GPU object remembers the generation of the
 * context token it was made under: a lookup with a token of another generation builds a new copy,
 * and a destructor calls GL only while its own context is current. The lookups trust the token
 * they are given, so it must belong to the context that is current, as set by setCurrentContext.
 * Shader programs are outside this scheme; they are returned as bare ids that nothing here
 * deletes.
 */
#include "engine/render/gl/gl_objects.h"

#include "engine/core/log.h"
#include "engine/render/mipmap_level.h"

#include <SDL.h>
#include <atomic>

namespace engine::gl {
namespace {

// Tokens count from 1, so 0 in currentGeneration can stand for no current context and matches no
// token.
std::atomic<uint64_t> nextGeneration{1};
std::atomic<uint64_t> currentGeneration{0};

// Ids mean something only in the context that made them: texture 5 of an old context may be a
// different, live texture 5 in the new one. Deleting is therefore allowed only while the token
// still exists, its generation is the current one and SDL has a context on this thread.
bool alive(const std::weak_ptr<ContextToken>& context, uint64_t generation) {
    auto c = context.lock();
    // No context at all once the window is gone (the platform may die before the engine).
    return c && c->generation == generation && generation == currentGeneration && SDL_GL_GetCurrentContext();
}

GLuint compile(const char* name, GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    // GLSL wants #version ahead of all other code, so it goes in as a first string and the sources
    // passed in must not bring their own.
    const char* sources[] = {"#version 330 core\n", source};
    glShaderSource(shader, 2, sources, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        log::warning(std::string("shader '") + name + "' does not compile: " + info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

std::shared_ptr<ContextToken> newContextToken() {
    auto token = std::make_shared<ContextToken>();
    token->generation = nextGeneration++;
    return token;
}

bool isCurrent(const std::shared_ptr<ContextToken>& context) {
    return context && alive(context, context->generation);
}

// Null makes alive() false for all objects, so those destroyed afterwards leave GL alone.
void setCurrentContext(const std::shared_ptr<ContextToken>& context) {
    currentGeneration = context ? context->generation : 0;
}

GLuint buildProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before either is checked, so one run logs the errors of both. Id 0
    // stands for a failed stage, and the other one is deleted here.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion and goes away with the program, so this is
    // right whether or not the link succeeded.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetProgramInfoLog(program, sizeof info, nullptr, info);
        log::warning(std::string("program '") + name + "' does not link: " + info);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

GpuMesh::~GpuMesh() {
    if (!alive(context, generation)) return;
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vertices);
    glDeleteBuffers(1, &indices);
    if (skin) glDeleteBuffers(1, &skin);
}

// The id is simply dropped when its context is gone, as the texture went with it.
GpuTexture::~GpuTexture() {
    if (alive(context, generation)) glDeleteTextures(1, &texture);
}

// Expects the mesh's vertex array and the instance buffer to be bound, because
// glVertexAttribPointer records the buffer bound at that moment. The offset is in bytes and
// selects where in the buffer the first instance starts.
void bindInstanceAttributes(size_t offset) {
    const GLsizei stride = sizeof(InstanceData);
    auto attr = [&](GLuint slot, size_t at) {
        glVertexAttribPointer(slot, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset + at));
    };
    // An attribute holds at most four floats, so the matrix takes four slots in a row, one per
    // column: i = 2 reads 32 bytes into the model matrix.
    for (GLuint i = 0; i < 4; ++i)
        attr(AttrModel + i, offsetof(InstanceData, model) + i * sizeof(glm::vec4));
    for (GLuint i = 0; i < 3; ++i)
        attr(AttrNormalMatrix + i, offsetof(InstanceData, normalMatrix) + i * sizeof(glm::vec4));
    attr(AttrColor, offsetof(InstanceData, color));
    attr(AttrEmission, offsetof(InstanceData, emission));
    attr(AttrMaterial, offsetof(InstanceData, material));
}

namespace {

// Returns the cached copy or builds one, with skin null for a plain mesh. The pointer belongs to
// mesh.renderData and is good only until that is replaced, which happens for a new context or when
// a skin takes the place of a plain copy. Null means there is nothing to draw.
const GpuMesh* upload(const Mesh& mesh, const SkinnedMesh* skin,
                      const std::shared_ptr<ContextToken>& context) {
    // A skin drawn as a plain mesh takes its skinned copy as it is (the extra attributes go unread);
    // a plain copy made first cannot skin, so a skin replaces it.
    if (auto* existing = static_cast<GpuMesh*>(mesh.renderData.get());
        existing && existing->generation == context->generation && (!skin || existing->skin))
        return existing;
    if (mesh.positions.empty() || mesh.indices.empty()) return nullptr;

    struct Vertex {
        glm::vec3 position, normal;
        glm::vec2 uv;
    };
    std::vector<Vertex> vertices(mesh.positions.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].position = mesh.positions[i];
        // Missing normals point up and missing uvs are zero, so a mesh with short or empty lists
        // still fills its vertices.
        vertices[i].normal = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
        vertices[i].uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0);
    }
    // An index past the vertices would read outside the buffer; such a mesh is not drawn.
    for (uint32_t index : mesh.indices)
        if (index >= vertices.size()) {
            log::warning("mesh '" + mesh.name + "' has an index past its vertices; it is not drawn");
            return nullptr;
        }
    // So would a bone past the palette.
    if (skin && !skin->skinIsValid()) {
        log::warning("skinned mesh '" + mesh.name +
                     "' has bones that do not match its vertices; it is not drawn");
        return nullptr;
    }

    auto gpu = std::make_shared<GpuMesh>();
    gpu->context = context;
    gpu->generation = context->generation;
    // Without a skin only two names are generated, and the third stays 0, which the destructor
    // reads as no skin buffer.
    GLuint buffers[3] = {};
    glGenVertexArrays(1, &gpu->vao);
    glGenBuffers(skin ? 3 : 2, buffers);
    gpu->vertices = buffers[0];
    gpu->indices = buffers[1];
    gpu->skin = buffers[2];
    glBindVertexArray(gpu->vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu->vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(AttrPosition);
    glVertexAttribPointer(AttrPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(AttrNormal);
    glVertexAttribPointer(AttrNormal, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(AttrUv);
    glVertexAttribPointer(AttrUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    if (skin) {
        struct Influence {
            glm::u8vec4 bones;
            glm::vec4 weights;
        };
        std::vector<Influence> influences(vertices.size());
        for (size_t i = 0; i < influences.size(); ++i)
            influences[i] = {skin->boneIndices[i], skin->boneWeights[i]};
        glBindBuffer(GL_ARRAY_BUFFER, gpu->skin);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(influences.size() * sizeof(Influence)), influences.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(AttrBones);
        glVertexAttribIPointer(AttrBones, 4, GL_UNSIGNED_BYTE, sizeof(Influence),
                               reinterpret_cast<const void*>(offsetof(Influence, bones)));
        glEnableVertexAttribArray(AttrWeights);
        glVertexAttribPointer(AttrWeights, 4, GL_FLOAT, GL_FALSE, sizeof(Influence),
                              reinterpret_cast<const void*>(offsetof(Influence, weights)));
    }
    // The slots must be consecutive from AttrModel to AttrMaterial. A divisor of 1 advances them
    // once per instance instead of once per vertex. Their pointers are not set here, so
    // bindInstanceAttributes has to run before the mesh is drawn.
    for (GLuint slot = AttrModel; slot <= AttrMaterial; ++slot) {
        glEnableVertexAttribArray(slot);
        glVertexAttribDivisor(slot, 1);
    }
    // The vertex array remembers the index buffer binding, so this has to happen while it is
    // bound, and it is unbound before anything else can change that binding.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    gpu->indexCount = GLsizei(mesh.indices.size());
    mesh.renderData = gpu;
    return gpu.get();
}

} // namespace

const GpuMesh* gpuMesh(const Mesh& mesh, const std::shared_ptr<ContextToken>& context) {
    return upload(mesh, nullptr, context);
}

const GpuMesh* gpuSkinnedMesh(const SkinnedMesh& mesh, const std::shared_ptr<ContextToken>& context) {
    return upload(mesh, &mesh, context);
}

// Leaves the new texture bound to the active unit. With mipmaps, rgba is read again to make the
// first smaller level, so it must hold the full size.x * size.y * 4 bytes.
std::unique_ptr<GpuTexture> makeTexture(const std::shared_ptr<ContextToken>& context, glm::ivec2 size,
                                        const uint8_t* rgba, bool mipmaps) {
    auto t = std::make_unique<GpuTexture>();
    t->context = context;
    t->generation = context->generation;
    t->size = size;
    glGenTextures(1, &t->texture);
    glBindTexture(GL_TEXTURE_2D, t->texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    if (!mipmaps) return t;
    // Made here rather than by glGenerateMipmap, which costs a software rasteriser a shader compile
    // (see mipmap_level.h).
    std::vector<uint8_t> level;
    // The chain has to run down to 1x1, or GL treats the mipmapped texture as incomplete. Each
    // level is made from the one before, with the first taken from the caller's pixels; size is
    // halved only after halveRgba has used it as the source size. A 1x1 image skips the loop.
    for (int i = 1; size.x > 1 || size.y > 1; ++i) {
        level = halveRgba(i == 1 ? rgba : level.data(), size);
        size = halfSize(size);
        glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    }
    return t;
}

const GpuTexture* gpuTexture(const Sprite& sprite, const std::shared_ptr<ContextToken>& context) {
    if (auto* existing = static_cast<GpuTexture*>(sprite.renderData.get());
        existing && existing->generation == context->generation)
        return existing;
    // Four bytes per pixel: a 2x3 sprite needs exactly 24, and with any other count the upload
    // could read past the pixels. The factors are widened before multiplying so that a large size
    // does not overflow int.
    if (sprite.pixelSize.x <= 0 || sprite.pixelSize.y <= 0 ||
        sprite.pixels.size() != size_t(sprite.pixelSize.x) * size_t(sprite.pixelSize.y) * 4)
        return nullptr;
    std::shared_ptr<GpuTexture> t = makeTexture(context, sprite.pixelSize, sprite.pixels.data(), true);
    sprite.renderData = t;
    return t.get();
}

} // namespace engine::gl

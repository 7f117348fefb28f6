// The vertex of flat UI quads and world texts: position, texture coordinate, colour, and the shape
// data the fragment program turns into rounded corners and fill masks.
#pragma once

#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace engine::gl {

struct UiVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
    glm::vec4 shape; // offset from the rect centre, half size (pixels)
    glm::vec4 extra; // corner radius, fill method (-1: none), fill amount, fill from the far end

    // A vertex with no mask: far inside an enormous rectangle.
    static UiVertex plain(glm::vec3 p, glm::vec2 uv, glm::vec4 color) {
        return {p, uv, color, glm::vec4(0.0f, 0.0f, 1e6f, 1e6f), glm::vec4(0.0f, -1.0f, 1.0f, 0.0f)};
    }
};

// Describes UiVertex to the bound VAO from the bound array buffer.
inline void bindUiVertexLayout() {
    const GLsizei stride = sizeof(UiVertex);
    auto attr = [&](GLuint slot, GLint n, size_t offset) {
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    attr(0, 3, offsetof(UiVertex, position));
    attr(1, 2, offsetof(UiVertex, uv));
    attr(2, 4, offsetof(UiVertex, color));
    attr(3, 4, offsetof(UiVertex, shape));
    attr(4, 4, offsetof(UiVertex, extra));
}

} // namespace engine::gl

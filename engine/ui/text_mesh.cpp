/*
 * Declares the world text's fields to the visitor under their own member names.
 */
#include "engine/ui/text_mesh.h"

namespace engine {

void TextMesh::fields(FieldVisitor& v) {
    v("text", text);
    v("color", color);
    v("characterSize", characterSize);
    v("fontSize", fontSize);
    v("anchor", anchor);
    v("alignment", alignment);
}

} // namespace engine

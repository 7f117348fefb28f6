/*
 * Copies a source label's text, flattened to one line, onto the object's own label. The source is
 * not watched: a change to it shows only after the next UpdateText().
 */
#include "game/localisation/text_connections.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "engine/ui/text_mesh.h"

#include <algorithm>

namespace game {

using namespace engine;

void TextConnections::fields(FieldVisitor& v) {
    v("BaseText", BaseText);
    v("Txt", Txt);
}

void TextConnections::bindMethods(MethodTable& t) {
    t.bind("UpdateText", &TextConnections::UpdateText);
}

void TextConnections::start() {
    UpdateText();
}

void TextConnections::UpdateText() {
    if (!BaseText) {
        log::info("BaseText dont exist");
        return;
    }
    // Only the line feed: a carriage return stays as it is.
    std::string flattened = BaseText->text;
    std::replace(flattened.begin(), flattened.end(), '\n', ' ');

    // When the object has both kinds of label, only the Text is written.
    if (Text* own = gameObject().getComponent<Text>())
        own->text = flattened;
    else if (TextMesh* mesh = gameObject().getComponent<TextMesh>())
        mesh->text = flattened;
    else
        return;
    // The move gives up `flattened`, so it must follow the assignment to the label.
    Txt = std::move(flattened);
}

} // namespace game

/*
 * Keeps a row of size buttons in step with the stored interface size. Opening the row only marks
 * the stored size, while a pick or a reload also applies it to the interface. All three paths end
 * in mark, which repaints the whole row.
 */
#include "game/menu/ui_scale_setting.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/ui_size.h"

namespace game {

using namespace engine;

void UiScaleSetting::fields(FieldVisitor& v) {
    v("choices", choices);
    v("normalColor", normalColor);
    v("selectedColor", selectedColor);
}

void UiScaleSetting::bindMethods(MethodTable& t) {
    t.bind("SetUiScale", &UiScaleSetting::SetUiScale);
    t.bind("ShowStoredSize", &UiScaleSetting::ShowStoredSize);
}

void UiScaleSetting::onEnable() {
    mark(ui_size::stored(engine().prefs()));
}

void UiScaleSetting::SetUiScale(int size) {
    // A size that isSize rejects changes neither the store nor the marks.
    if (!ui_size::isSize(size)) return;
    ui_size::choose(engine(), size);
    mark(size);
}

void UiScaleSetting::ShowStoredSize() {
    ui_size::applyStored(engine());
    // Read back from the store, because no size is passed in here.
    mark(ui_size::stored(engine().prefs()));
}

void UiScaleSetting::mark(int size) {
    for (size_t i = 0; i < choices.size(); ++i) {
        GameObject* choice = choices[i].get();
        // An empty entry is skipped but keeps its place, so the later buttons still match their
        // sizes.
        if (!choice) continue;
        // The index is the size: with size 2, only choices[2] is marked.
        const bool selected = int(i) == size;
        if (Image* background = choice->getComponent<Image>())
            background->color = selected ? selectedColor : normalColor;
        if (GameObject* label = choice->findChild("Text"))
            if (Text* text = label->getComponent<Text>())
                text->fontStyle = selected ? FontStyle::Bold : FontStyle::Normal;
    }
}

} // namespace game

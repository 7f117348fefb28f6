// The battle scene's texts in the stored language: the seven slots that changelangingame writes at
// the scene's start, the auto-fire labels it writes to the active tagged buttons, and the label an
// AutoFireTranslate writes when its own button starts.
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/text.h"
#include "game/localisation/auto_fire_translate.h"
#include "game/localisation/change_lang_in_game.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <memory>
#include <string>

using namespace engine;
using game::AutoFireTranslate;
using game::changelangingame;

namespace {

constexpr const char* kAuthored = "authored";

// Written out again here, letter for letter, so that a slip in the game's table shows.
struct LanguageColumn {
    int lang;
    const char* routine;
    std::array<const char*, 7> slots;
    const char* autoFire;
};
const LanguageColumn kColumns[] = {
    {0,
     "Deu",
     {"Bewaffnung", "Waffen", "Artikel", "Besondere", "Bewaffnung", "Glückwünsche", "Kein Geld!!"},
     "Automatisches Brennen"},
    {1,
     "fre",
     {"Armes", "Armes à feu", "Articles", "Spécial", "Armes", "Félicitations", "Pas d'argent!!"},
     "Tir automatique"},
    {2,
     "ita",
     {"Armi", "pistole", "Elementi", "Speciale", "Armi", "Congratulazioni", "Senza soldi!!"},
     "Cottura automatica"},
    {3,
     "eng",
     {"Weapons", "Guns", "Items", "Special", "Weapons", "Congratulations", "No money!!"},
     "Auto Fire"},
    {4,
     "spa",
     {"Armas", "Pistolas", "Artículos", "Especial", "Armas", "Felicidades", "¡¡Sin dinero!!"},
     "Disparo automático"},
    {5,
     "port",
     {"Armas", "Pistola", "Itens", "Especial", "Armas", "Parabéns", "Sem dinheiro !!"},
     "Disparo automático"},
    {6,
     "rus",
     {"оружие", "Пушки", "Предметы", "Особый", "оружие", "Поздравляю", "Нет денег!!"},
     "Автоматическая стрельба"},
};

// A battle scene cut down to its texts: seven authored labels in TEXTY and auto-fire buttons, each
// an object with a label child as the weapon buttons have it.
struct TextScene {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    changelangingame* texts = nullptr;

    explicit TextScene(int slotCount = 7) {
        GameObject* manager = engine->createObject("gameManage");
        texts = manager->addComponent<changelangingame>();
        for (int i = 0; i < slotCount; ++i)
            texts->TEXTY.push_back(label(("Slot" + std::to_string(i)).c_str(), nullptr));
    }
    Text* label(const char* name, GameObject* parent) {
        Text* text = engine->createObject(name, parent)->addComponent<Text>();
        text->text = kAuthored;
        return text;
    }
    // A tagged auto-fire button; returns its label.
    Text* autoFireButton(const char* name, bool translatesItself, bool active = true) {
        GameObject* button = engine->createObject(name);
        button->setTag("btnAutoFire");
        if (translatesItself) button->addComponent<AutoFireTranslate>();
        Text* text = label("Text", button);
        button->setActive(active);
        return text;
    }
    void start(int lang) {
        engine->prefs().setInt("lang", lang);
        engine->frame(1.0 / 60.0);
    }
    std::string slot(size_t i) const { return texts->TEXTY.at(i)->text; }
};

TEST(BattleTexts, EachLanguageWritesItsColumnAndItsAutoFireLabel) {
    for (const LanguageColumn& column : kColumns) {
        SCOPED_TRACE(column.routine);
        TextScene scene;
        Text* tagged = scene.autoFireButton("tagged", false);
        Text* translating = scene.autoFireButton("translating", true);
        scene.start(column.lang);

        for (size_t i = 0; i < 7; ++i)
            EXPECT_EQ(scene.slot(i), column.slots[i]) << "slot " << i;
        // English leaves the tagged labels as the scene made them; every other language writes them.
        EXPECT_EQ(tagged->text, column.lang == 3 ? kAuthored : column.autoFire);
        EXPECT_EQ(translating->text, column.autoFire);
    }
}

TEST(BattleTexts, EachLanguageRoutineIsBoundByItsName) {
    for (const LanguageColumn& column : kColumns) {
        SCOPED_TRACE(column.routine);
        TextScene scene;
        Text* tagged = scene.autoFireButton("tagged", false);
        scene.start(-1); // writes nothing
        ASSERT_TRUE(scene.texts->call(column.routine));
        EXPECT_EQ(scene.slot(1), column.slots[1]);
        EXPECT_EQ(scene.slot(6), column.slots[6]);
        EXPECT_EQ(tagged->text, column.lang == 3 ? kAuthored : column.autoFire);
    }
}

TEST(BattleTexts, AStoreWithoutALanguageShowsGerman) {
    TextScene scene;
    Text* tagged = scene.autoFireButton("tagged", false);
    Text* translating = scene.autoFireButton("translating", true);
    ASSERT_FALSE(scene.engine->prefs().hasKey("lang"));
    scene.engine->frame(1.0 / 60.0);
    EXPECT_EQ(scene.slot(0), "Bewaffnung");
    EXPECT_EQ(scene.slot(6), "Kein Geld!!");
    EXPECT_EQ(tagged->text, "Automatisches Brennen");
    EXPECT_EQ(translating->text, "Automatisches Brennen");
}

TEST(BattleTexts, AStoredIndexThatIsNoLanguageLeavesEveryText) {
    for (int lang : {7, -1, 100, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(lang);
        TextScene scene;
        Text* tagged = scene.autoFireButton("tagged", false);
        Text* translating = scene.autoFireButton("translating", true);
        scene.start(lang);
        for (size_t i = 0; i < 7; ++i)
            EXPECT_EQ(scene.slot(i), kAuthored) << "slot " << i;
        EXPECT_EQ(tagged->text, kAuthored);
        EXPECT_EQ(translating->text, kAuthored);
    }
}

TEST(BattleTexts, EveryActiveTaggedButtonGetsTheLabelOnItsFirstActiveText) {
    TextScene scene;
    Text* first = scene.autoFireButton("first", false);
    Text* second = scene.autoFireButton("second", false);
    // The label's own hidden text comes before the shown one: the shown one is written.
    GameObject* third = scene.engine->createObject("third");
    third->setTag("btnAutoFire");
    Text* hidden = scene.label("Hidden", third);
    hidden->gameObject().setActive(false);
    Text* shown = scene.label("Shown", third);
    // A tagged object without any text is passed over; an untagged text is none of its business.
    scene.engine->createObject("bare")->setTag("btnAutoFire");
    Text* untagged = scene.label("untagged", nullptr);

    scene.start(5);
    EXPECT_EQ(first->text, "Disparo automático");
    EXPECT_EQ(second->text, "Disparo automático");
    EXPECT_EQ(shown->text, "Disparo automático");
    EXPECT_EQ(hidden->text, kAuthored);
    EXPECT_EQ(untagged->text, kAuthored);
}

TEST(BattleTexts, AButtonHiddenAtTheStartIsTranslatedOnlyByItsOwnTranslatorWhenShown) {
    TextScene scene;
    Text* withTranslator = scene.autoFireButton("withTranslator", true, false);
    Text* without = scene.autoFireButton("without", false, false);
    scene.start(6);
    EXPECT_EQ(withTranslator->text, kAuthored);
    EXPECT_EQ(without->text, kAuthored);

    withTranslator->gameObject().parent()->setActive(true);
    without->gameObject().parent()->setActive(true);
    scene.engine->frame(1.0 / 60.0);
    EXPECT_EQ(withTranslator->text, "Автоматическая стрельба");
    EXPECT_EQ(without->text, kAuthored);
}

TEST(BattleTexts, MissingSlotsAreSkippedWithOneWarningAndTheRestIsWritten) {
    TextScene scene(5); // slots 5 and 6 never set
    scene.texts->TEXTY[2] = nullptr;
    Text* tagged = scene.autoFireButton("tagged", false);
    log::Capture capture;
    scene.start(1);
    EXPECT_EQ(scene.slot(0), "Armes");
    EXPECT_EQ(scene.slot(3), "Spécial");
    EXPECT_EQ(scene.slot(4), "Armes");
    EXPECT_EQ(tagged->text, "Tir automatique");
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_TRUE(capture.contains("TEXTY slot 2, 5, 6")) << capture.lines[0];
}

} // namespace

// The loading scene's label in the stored language, and in English before any language is stored.
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/text.h"
#include "game/localisation/change_language_loading.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>

using namespace engine;
using game::changelanguageloading;

namespace {

// A scene cut down to the loading component and one label. The engine holds both objects, so the
// two raw pointers are good only while it lives.
struct LoadingScene {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    changelanguageloading* loading = nullptr;
    Text* label = nullptr;

    LoadingScene() {
        loading = engine->createObject("changelanguageloading")->addComponent<changelanguageloading>();
        label = engine->createObject("LoadingText")->addComponent<Text>();
        label->text = "authored";
        // Filled before the first frame, because the component writes its text during that frame.
        // A label still reading "authored" afterwards was never written.
        loading->TEXTY.push_back(label);
    }
};

TEST(LoadingLabel, ShowsTheStoredLanguageAndEnglishWhileNoneIsStored) {
    struct Case {
        std::optional<int> lang;
        const char* label;
    };
    const Case cases[] = {
        {std::nullopt, "Loading..."}, // the very first run, though a plain read gives German
        {0, "Wird geladen..."},
        {1, "Chargement..."},
        {2, "Caricamento in corso..."},
        {3, "Loading..."},
        {4, "cargando..."},
        {5, "Carregando..."},
        {6, "погрузка..."},
        {7, "authored"},
        {-1, "authored"},
        {INT_MIN, "authored"},
    };
    for (const Case& c : cases) {
        // 999 only marks the missing-key case in the trace; it is never stored.
        SCOPED_TRACE(c.lang ? *c.lang : 999);
        LoadingScene scene;
        // The missing case leaves the key absent, which differs from a stored 0: the first shows
        // English, the second German.
        if (c.lang) scene.engine->prefs().setInt("lang", *c.lang);
        scene.engine->frame(1.0 / 60.0);
        EXPECT_EQ(scene.label->text, c.label);
        EXPECT_EQ(scene.engine->prefs().hasKey("lang"), c.lang.has_value()); // it only reads
    }
}

TEST(LoadingLabel, EachRoutineIsBoundByItsName) {
    LoadingScene scene;
    // 9 lies outside the languages 0 to 6, so the texts checked below come from the calls by name,
    // not from the start.
    scene.engine->prefs().setInt("lang", 9);
    scene.engine->frame(1.0 / 60.0);
    ASSERT_TRUE(scene.loading->call("rus"));
    EXPECT_EQ(scene.label->text, "погрузка...");
    ASSERT_TRUE(scene.loading->call("spa"));
    EXPECT_EQ(scene.label->text, "cargando...");
}

TEST(LoadingLabel, ASceneWithoutTheLabelIsToldSoAndNothingBreaks) {
    LoadingScene scene;
    // This drops only the component's reference; the label object stays in the scene, so the last
    // check can show it was left alone.
    scene.loading->TEXTY.clear();
    log::Capture capture;
    scene.engine->frame(1.0 / 60.0);
    EXPECT_TRUE(capture.contains("no loading label")) << (capture.lines.empty() ? "" : capture.lines[0]);
    EXPECT_EQ(scene.label->text, "authored");
}

} // namespace

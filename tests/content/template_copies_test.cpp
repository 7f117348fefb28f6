// Every template the game ships, and every scene with the copies it makes while it plays, copies
// cleanly: no component holds a Ref that its field list leaves out (the copy would point into the
// original). The check behind it is built into builds with assertions.
#include "support/battle_fixture.h"

#include "engine/core/log.h"
#include "game/core/scene_names.h"

namespace {

using TemplateCopies = test_support::BattleFixture;

TEST_F(TemplateCopies, NoCopyKeepsAReferenceIntoItsOriginal) {
#if !ENGINE_COPY_CHECK
    GTEST_SKIP() << "the copy check is built into builds with assertions (Debug, the sanitizer build)";
#else
    engine::log::Capture capture;
    const std::vector<std::string> paths = engine.resources().templatePaths();
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        engine::GameObject* original = engine.resources().loadTemplate(path);
        ASSERT_NE(original, nullptr) << path;
        engine.instantiate(*original);
    }
    for (const char* scene :
         {game::scene_names::loading, game::scene_names::menu, game::scene_names::battle}) {
        engine.loadScene(scene);
        frames(120);
    }
    for (const std::string& line : capture.lines)
        EXPECT_EQ(line.find("instantiate:"), std::string::npos) << line;
#endif
}

} // namespace

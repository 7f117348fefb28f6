// The layer check itself: it must name every include that climbs a layer or reaches into a
// backend, and let through everything the layers allow.
#include "include_rules.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <unistd.h>

namespace {

// One question to the rules and the expected answer. The quoted and the angled tests share it, so
// the include is held without its quotes or brackets.
struct Case {
    const char* file;
    const char* include;
    bool allowed;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.file << " -> " << c.include;
}

class IncludeRule : public ::testing::TestWithParam<Case> {};

// An empty optional means the include is allowed, hence the negation. On a mismatch the output
// shows the reason the rule gave, or "allowed" when it gave none.
TEST_P(IncludeRule, AllowsOnlyDownwardIncludesAndBackendsFromAppOrThemselves) {
    const Case& c = GetParam();
    const auto violation = layers::includeViolation(c.file, c.include);
    EXPECT_EQ(!violation, c.allowed) << (violation ? *violation : "allowed");
}

INSTANTIATE_TEST_SUITE_P(
    Layers, IncludeRule,
    ::testing::Values(
        // Downward and sideways.
        Case{"app/main.cpp", "content/game_content.h", true},
        Case{"content/x.cpp", "game/battle/control.h", true},
        Case{"game/battle/control.cpp", "engine/core/engine.h", true},
        Case{"engine/ui/text.cpp", "engine/core/log.h", true}, Case{"game/a/b.cpp", "game/c/d.h", true},
        // Upward.
        Case{"engine/core/engine.cpp", "game/battle/control.h", false},
        Case{"engine/ui/text.cpp", "content/ui/ui_builder.h", false},
        Case{"engine/a.h", "app/command_line.h", false},
        Case{"game/menu/shop_item.cpp", "content/catalogue/x.h", false},
        Case{"game/menu/shop_item.cpp", "app/game_commands.h", false},
        Case{"content/game_content.cpp", "app/game_services.h", false},
        // Upward through a relative path.
        Case{"engine/core/engine.cpp", "../../game/battle/control.h", false},
        Case{"engine/render/gl/ui_pass.cpp", "ui_pass.h", true},
        // Backends: from app/ and from inside their own folder only.
        Case{"app/game_services.cpp", "engine/physics/bullet/bullet_physics_world.h", true},
        Case{"engine/render/gl/scene_pass.cpp", "engine/render/gl/shaders.h", true},
        Case{"engine/audio/audio_device.cpp", "engine/audio/openal/openal_device.h", false},
        Case{"engine/platform/desktop_loop.cpp", "engine/platform/sdl/desktop_platform.h", false},
        Case{"engine/platform/sdl/desktop_platform.cpp", "engine/render/gl/gl_renderer.h", false},
        Case{"game/weapons/gun.cpp", "engine/physics/bullet/bullet_physics_world.h", false},
        Case{"content/icons.cpp", "engine/render/gl/gl_renderer.h", false},
        Case{"engine/render/renderer.cpp", "gl/gl_renderer.h", false},
        // A folder that only starts like a backend is none.
        Case{"game/a.cpp", "engine/render/glyphs.h", true},
        Case{"game/a.cpp", "engine/physics/bullets/x.h", true},
        // Libraries and files outside the layers are not this check's business.
        Case{"engine/core/engine.cpp", "nlohmann/json.hpp", true}, Case{"tests/x.cpp", "app/main.h", true}),
    [](const ::testing::TestParamInfo<Case>& param) {
        // "engine/a.h" -> "app/b.h" is named engine_a_h__app_b_h.
        std::string name = std::string(param.param.file) + "__" + param.param.include;
        // GoogleTest accepts only letters, digits and underscores here, and the names must be
        // unique within the suite: two cases that differ only in punctuation would clash. The cast
        // is needed because isalnum is undefined for negative char values.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// Covers both folders allowed to SDL and to OpenGL, then files just outside a backend, a backend
// using another one's library, and the higher layers. Headers that match no prefix in the table
// must pass from anywhere.
TEST(LibraryInclude, OnlyTheBackendThatAdaptsALibraryIncludesIt) {
    const Case cases[] = {
        {"engine/platform/sdl/desktop_platform.cpp", "SDL.h", true},
        {"engine/render/gl/text_rasterizer.cpp", "SDL_ttf.h", true},
        {"engine/render/gl/gl_objects.h", "epoxy/gl.h", true},
        {"engine/platform/sdl/desktop_platform.cpp", "epoxy/gl.h", true},
        {"engine/audio/openal/openal_device.cpp", "AL/alext.h", true},
        {"engine/physics/bullet/bullet_world_impl.h", "btBulletDynamicsCommon.h", true},
        {"engine/physics/bullet/x.cpp", "LinearMath/btVector3.h", true},
        {"engine/platform/system_language.cpp", "SDL_locale.h", false},
        {"engine/audio/audio_system.cpp", "AL/al.h", false},
        {"engine/render/mesh.cpp", "epoxy/gl.h", false},
        {"engine/physics/rigidbody.cpp", "btBulletDynamicsCommon.h", false},
        {"engine/physics/bullet/x.cpp", "SDL.h", false},
        {"game/weapons/gun.cpp", "BulletDynamics/Dynamics/btRigidBody.h", false},
        {"app/main.cpp", "SDL.h", false}, // app/ picks backends; it does not use their libraries
        // Other libraries are everyone's.
        {"engine/core/engine.cpp", "glm/glm.hpp", true},
        {"game/core/format_number.cpp", "unicode/unistr.h", true},
        {"engine/store/prefs_store.cpp", "sqlite3.h", true},
    };
    // A plain loop instead of parameters, so the message has to name the case itself. EXPECT lets
    // the remaining cases run after a failure.
    for (const Case& c : cases) {
        const auto violation = layers::libraryIncludeViolation(c.file, c.include);
        EXPECT_EQ(!violation, c.allowed)
            << c.file << " <" << c.include << ">: " << (violation ? *violation : "allowed");
    }
}

// Gives each test a small source tree on disk, because checkTree reads real files.
class TreeCheck : public ::testing::Test {
protected:
    // The process id keeps test processes running at the same time out of each other's folder.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("rr-layers-" + std::to_string(::getpid()));
    // Clears what a crashed run with the same process id may have left. The folder is not created
    // here: it first appears with write, and AnEmptyOrMissingTreeHasNoFiles relies on that.
    void SetUp() override { std::filesystem::remove_all(root); }
    void TearDown() override { std::filesystem::remove_all(root); }
    // The file path is relative to the root, and missing parent folders are made. The temporary
    // stream closes at the end of its statement, so the text is on disk before checkTree opens the
    // file.
    void write(const std::string& file, const std::string& text) {
        std::filesystem::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    }
};

TEST_F(TreeCheck, NamesFileAndLineOfEachOffendingInclude) {
    write("engine/core/engine.cpp", "#include \"engine/core/engine.h\"\n"
                                    "// #include \"game/not_really.h\" is a comment, not an include\n"
                                    "  #  include \"game/battle/control.h\"\n");
    write("engine/audio/audio_device.cpp",
          "#include <AL/al.h>\n\n\n#include \"engine/audio/openal/openal_device.h\"\n");
    // Both are allowed, as app/ may reach backends and lower layers. They raise the include count
    // without adding a violation.
    write("app/main.cpp",
          "#include \"engine/platform/sdl/desktop_platform.h\"\n#include \"content/game_content.h\"\n");
    write("content/notes.txt", "#include \"app/main.h\"\n"); // not a source file
    const layers::TreeReport report = layers::checkTree(root);
    EXPECT_EQ(report.files, 3);
    // Two from each of the three source files; the one in notes.txt is never read.
    EXPECT_EQ(report.includes, 6);
    // ASSERT stops the test here if the count is wrong, because the lines below index into the
    // vector.
    ASSERT_EQ(report.violations.size(), 3u);
    // The order is fixed: layers from engine upward, files sorted within a layer, then lines from
    // the top. So engine/audio comes before engine/core although it was written second.
    EXPECT_EQ(report.violations[0].file, "engine/audio/audio_device.cpp");
    EXPECT_EQ(report.violations[0].line, 1);
    EXPECT_TRUE(
        report.violations[0].message.starts_with("engine/audio/audio_device.cpp:1: includes <AL/al.h>: "))
        << report.violations[0].message;
    EXPECT_EQ(report.violations[1].file, "engine/audio/audio_device.cpp");
    EXPECT_EQ(report.violations[1].line, 4);
    EXPECT_EQ(report.violations[2].file, "engine/core/engine.cpp");
    EXPECT_EQ(report.violations[2].line, 3);
    EXPECT_TRUE(report.violations[2].message.starts_with(
        "engine/core/engine.cpp:3: includes \"game/battle/control.h\""))
        << report.violations[2].message;
}

// Covers two ways to find nothing: first the root does not exist at all, then it exists but has no
// layer folder. Neither may throw.
TEST_F(TreeCheck, AnEmptyOrMissingTreeHasNoFiles) {
    // The tool turns this into a failure: a wrong root must not pass as a clean tree.
    EXPECT_EQ(layers::checkTree(root).files, 0);
    // Creates the root as a side effect. The file lies beside the layer folders, where checkTree
    // does not look.
    write("README.md", "nothing to see\n");
    EXPECT_EQ(layers::checkTree(root).files, 0);
}

} // namespace

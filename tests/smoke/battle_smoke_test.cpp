// The real game in a window under Xvfb: the battle scene's screenshot shows a picture, the coin
// counter's digits and the dummy in the middle of the screen.
#include "engine/store/prefs_store.h"
#include "support/picture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Runs the game in its window on a fresh store holding `coins` and returns its screenshot's path.
std::string runForScreenshot(const std::string& name, int coins) {
    std::string dir = std::string(RR_SMOKE_OUTPUT);
    std::string png = dir + "/" + name + ".png";
    std::string prefs = dir + "/" + name + ".sqlite";
    std::filesystem::remove(png);
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(prefs + suffix);
    engine::PrefsStore(prefs).setInt("coin", coins);
    std::string cmd = std::string(RR_BINARY_DIR) + "/app/ragdoll-range --scene game --prefs " + prefs + " --screenshot " +
                      png + " --after 1.0 >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    EXPECT_EQ(status, 0) << cmd;
    return png;
}

// Light, warm digits on the counter's dark panel.
int counterTextPixels(const Picture& pic) {
    int n = 0;
    for (int y = 25; y < 75; ++y)
        for (int x = 80; x < 270; ++x) {
            glm::ivec3 c = pic.at(x, y);
            if (c.r > 200 && c.g > 190 && c.b > 150) ++n;
        }
    return n;
}

// The dummy's canvas: a light, warm tan unlike the green wall and the brown floor behind it.
bool looksLikeDummy(glm::ivec3 c) {
    return c.r > 150 && c.r > c.g + 15 && c.g > c.b + 15 && c.b > 70;
}

TEST(BattleSmoke, TheBattleShowsTheCounterAndTheDummyInTheMiddle) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (CTest runs this under xvfb-run)";
    Picture pic = readPng(runForScreenshot("battle", 0));
    ASSERT_EQ(pic.width, 1280);
    ASSERT_EQ(pic.height, 720);

    // Not blank: many distinct colours.
    std::vector<bool> seen(1 << 15);
    int distinct = 0;
    for (int y = 0; y < pic.height; y += 4)
        for (int x = 0; x < pic.width; x += 4) {
            glm::ivec3 c = pic.at(x, y) >> 3;
            int key = (c.r << 10) | (c.g << 5) | c.b;
            if (!seen[size_t(key)]) seen[size_t(key)] = true, ++distinct;
        }
    EXPECT_GT(distinct, 100);

    EXPECT_GT(counterTextPixels(pic), 40) << "the counter shows its digits";

    // The dummy's chest and shoulders stand against the wall, above the floor's far edge.
    int dummy = 0;
    for (int y = 240; y < 320; ++y)
        for (int x = 600; x < 680; ++x)
            dummy += looksLikeDummy(pic.at(x, y));
    EXPECT_GT(dummy, 1500) << "the dummy stands in the middle of the screen";
    int wall = 0;
    for (int y = 100; y < 300; ++y)
        for (int x = 0; x < 100; ++x)
            wall += looksLikeDummy(pic.at(x, y));
    EXPECT_LT(wall, 50) << "the wall beside it is not the dummy's colour";
}

TEST(BattleSmoke, ALargerBalanceDrawsMoreOfTheCounter) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (CTest runs this under xvfb-run)";
    int zero = counterTextPixels(readPng(runForScreenshot("battle_zero", 0)));
    int rich = counterTextPixels(readPng(runForScreenshot("battle_rich", 1999))); // "1.99K"
    EXPECT_GT(rich, zero * 3);
}

TEST(BattleSmoke, AScriptInTheWindowPhotographsWhatItDraws) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (CTest runs this under xvfb-run)";
    const std::string dir = RR_SMOKE_OUTPUT;
    const std::string png = dir + "/battle_scripted.png", script = dir + "/battle_scripted.txt";
    std::filesystem::remove(png);
    std::ofstream(script) << "wait 1.0\nscreenshot " << png << "\n";
    const std::string cmd = std::string(RR_BINARY_DIR) + "/app/ragdoll-range --scene game --prefs " + dir +
                            "/battle_scripted.sqlite --script " + script + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    Picture pic = readPng(png);
    ASSERT_EQ(pic.width, 1280);
    ASSERT_EQ(pic.height, 720);
    int dummy = 0;
    for (int y = 240; y < 320; ++y)
        for (int x = 600; x < 680; ++x)
            dummy += looksLikeDummy(pic.at(x, y));
    EXPECT_GT(dummy, 1500) << "the drawn battle, not an empty or stale buffer";
}

} // namespace

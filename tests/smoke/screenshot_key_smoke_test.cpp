// F12 in the real game's window under Xvfb: the menu's frame lands as a PNG in the folder the user's
// XDG_PICTURES_DIR names (made for it), readable by libpng, without the note; the note "Screenshot
// saved" then shows across the top of the screen.
#include "support/fresh_folder.h"
#include "support/picture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The mean brightness where the note's strip sits, top centre.
double noteAreaBrightness(const Picture& pic) {
    double sum = 0;
    int n = 0;
    for (int y = 16; y < 64; y += 2)
        for (int x = 450; x < 830; x += 2) {
            const glm::ivec3 c = pic.at(x, y);
            sum += (c.r + c.g + c.b) / 3.0;
            ++n;
        }
    return sum / n;
}

TEST(ScreenshotKeySmoke, F12SavesTheMenuToThePicturesFolderAndNotesIt) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (CTest runs this under xvfb-run)";
    const test_support::FreshFolder dir("rr-f12-smoke");
    const fs::path shots = dir / "Shots";
    const std::string script = (dir / "f12.txt").string();
    const std::string shown = (dir / "shown.png").string();
    std::ofstream(script) << "load charSelect\nframes 3\nkey f12\nframes 3\nscreenshot " << shown << "\n";
    const std::string cmd = "HOME=" + dir.path().string() + " XDG_CONFIG_HOME=" + dir.path().string() +
                            " XDG_PICTURES_DIR=" + shots.string() +
                            " " RR_BINARY_DIR "/app/ragdoll-range --prefs " +
                            (dir / "prefs.sqlite").string() + " --script " + script + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    std::vector<fs::path> saved;
    for (const auto& entry : fs::directory_iterator(shots))
        saved.push_back(entry.path());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].filename().string().rfind("ragdoll-range-", 0), 0u) << saved[0];
    EXPECT_EQ(saved[0].extension(), ".png");
    const Picture pic = readPng(saved[0].string());
    ASSERT_EQ(pic.width, 1280);
    ASSERT_EQ(pic.height, 720);
    const Picture after = readPng(shown);
    ASSERT_EQ(after.width, 1280);
    EXPECT_GT(noteAreaBrightness(pic), 80) << "the saved frame is the menu, without the note";
    EXPECT_LT(noteAreaBrightness(after), 70) << "the note's dark strip shows afterwards";
}

} // namespace

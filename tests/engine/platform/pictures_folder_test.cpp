// The pictures folder: xdg-user-dir's answer when it is one absolute path, ~/Pictures whenever the
// command is missing, fails, is slow or answers anything else; the command never goes through a shell.
#include "engine/platform/pictures_folder.h"
#include "support/fresh_folder.h"
#include "support/scoped_environment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct PicturesFolder : ::testing::Test {
    test_support::FreshFolder dir{"rr-pictures"};
    test_support::ScopedEnvironment env;

    void SetUp() override { env.set("HOME", "/home/ann"); }

    // A stand-in for xdg-user-dir: a shell script with this body.
    std::string command(const std::string& name, const std::string& body) {
        const fs::path path = dir / name;
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(path, fs::perms::owner_all);
        return path.string();
    }
};

TEST_F(PicturesFolder, TakesOnlyAnAnswerThatIsOneAbsolutePath) {
    struct Case {
        const char* what;
        std::string body;
        std::string expected;
    };
    const Case cases[] = {
        {"a path", "echo /home/ann/Bilder", "/home/ann/Bilder"},
        {"no newline", "printf /media/shots", "/media/shots"},
        {"spaces kept", "echo '/home/ann/My Pictures'", "/home/ann/My Pictures"},
        {"asked for PICTURES", "[ \"$1\" = PICTURES ] && echo /p || echo /wrong", "/p"},
        {"relative", "echo Pictures", "/home/ann/Pictures"},
        {"empty", "echo", "/home/ann/Pictures"},
        {"silent", "true", "/home/ann/Pictures"},
        {"two lines", "printf '/a\\n/b\\n'", "/home/ann/Pictures"},
        {"a failure", "echo /home/ann/Bilder; exit 1", "/home/ann/Pictures"},
        {"too long", "printf '/%05000d\\n' 0", "/home/ann/Pictures"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::picturesFolder(command("answer", c.body)), c.expected) << c.what;
}

TEST_F(PicturesFolder, AMissingOrSlowCommandFallsBackToPicturesInTheHomeFolder) {
    EXPECT_EQ(engine::picturesFolder((dir / "no-such-command").string()), "/home/ann/Pictures");
    EXPECT_EQ(engine::picturesFolder("rr-no-such-command-on-path"), "/home/ann/Pictures");

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(engine::picturesFolder(command("slow", "sleep 5; echo /late")), "/home/ann/Pictures");
    // Answered, but it stays on after closing its output.
    EXPECT_EQ(engine::picturesFolder(command("lingers", "echo /early; exec >&-; sleep 5")),
              "/home/ann/Pictures");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4)) << "a second each at most";
}

TEST_F(PicturesFolder, TheCommandIsRunWithoutAShell) {
    const fs::path marker = dir / "marker";
    const std::string sneaky = "true; touch " + marker.string();
    EXPECT_EQ(engine::picturesFolder(sneaky), "/home/ann/Pictures");
    EXPECT_FALSE(fs::exists(marker));
}

// The real command on this machine reads the user's XDG_PICTURES_DIR (set here to a fresh folder,
// with a configuration folder that holds no user-dirs.dirs of its own).
TEST_F(PicturesFolder, XdgUserDirFollowsTheUsersPicturesSetting) {
    if (access("/usr/bin/xdg-user-dir", X_OK) != 0) GTEST_SKIP() << "xdg-user-dir is not installed";
    const std::string pictures = (dir / "Shots").string();
    env.set("XDG_CONFIG_HOME", dir.path().c_str());
    env.set("XDG_PICTURES_DIR", pictures.c_str());
    EXPECT_EQ(engine::picturesFolder(), pictures);
}

} // namespace

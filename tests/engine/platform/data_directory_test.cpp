// The user's data folder by the XDG rules, for whatever folder name the program passes in.
#include "engine/platform/data_directory.h"
#include "support/scoped_environment.h"

#include <gtest/gtest.h>

namespace {

TEST(UserDataDirectory, FollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg; // nullptr: unset
        const char* home;
        const char* folder;
        std::string expected;
    };
    const Case cases[] = {
        {"/data", "/home/ann", "ragdoll-range", "/data/ragdoll-range"},
        {nullptr, "/home/ann", "ragdoll-range", "/home/ann/.local/share/ragdoll-range"},
        {"", "/home/ann", "ragdoll-range", "/home/ann/.local/share/ragdoll-range"},
        {"relative/dir", "/home/ann", "ragdoll-range",
         "/home/ann/.local/share/ragdoll-range"}, // XDG: ignored
        {"/data", "/home/ann", "another-game", "/data/another-game"},
    };
    for (const auto& c : cases) {
        test_support::ScopedEnvironment env;
        env.set("XDG_DATA_HOME", c.xdg);
        env.set("HOME", c.home);
        EXPECT_EQ(engine::userDataDirectory(c.folder), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

} // namespace

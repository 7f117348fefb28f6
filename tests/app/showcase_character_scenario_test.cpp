// The showcase's character in the real game, headless: dressed in its shirt and trousers, walking,
// wearing the first cap; "Change cap" (an immediate-mode button, pressed as a player would) puts on
// the next; the cap point's marker is hidden in play.
#include "support/game_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using game_run::fieldsOf;
using game_run::runGame;
using game_run::TempFolder;

nlohmann::json componentOf(const nlohmann::json& object, const std::string& type) {
    for (const auto& c : object["components"])
        if (c["type"] == type) return c;
    return nullptr;
}

TEST(ShowcaseCharacterScenario, DressedWalkingAndSwitchingCaps) {
    TempFolder folder;
    const std::string script = (folder.dir / "character.txt").string();
    std::ofstream(script)
        << "frames 3\nfind CharacterStation/Character/ShirtMesh\nfind Character/TrousersMesh\n"
           "find CharacterStation/Character\nfind CapPoint\nfind CapMarker\n"
           "tap 80 32\nframes 2\nfind CapPoint\n";
    const auto run = runGame("--scene showcase --prefs " + folder.store() + " --script " + script);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 6u);

    const auto shirt = fieldsOf(run.replies[0], "SkinnedMeshRenderer");
    ASSERT_FALSE(shirt.is_null()) << "the shirt is on, under the character";
    EXPECT_EQ(shirt["rootBone"], "CharacterStation/Character/Hips");
    EXPECT_FALSE(shirt["bones"].empty());
    EXPECT_FALSE(fieldsOf(run.replies[1], "SkinnedMeshRenderer").is_null()) << "so are the trousers";

    const auto walk = fieldsOf(run.replies[2], "SkeletonAnimation");
    ASSERT_FALSE(walk.is_null());
    EXPECT_TRUE(walk["playing"].get<bool>());
    EXPECT_EQ(walk["currentClip"], "walk");

    const auto caps = fieldsOf(run.replies[3], "ChangeCap");
    ASSERT_FALSE(caps.is_null());
    EXPECT_EQ(caps["currentCapIndex"], 0);
    EXPECT_TRUE(caps["referenceCap"].is_null()) << "the placed cap is gone";
    EXPECT_FALSE(caps["currentCap"].is_null());
    EXPECT_TRUE(caps["followCamera"].is_null()) << "the Main Camera is the station switcher's";

    EXPECT_FALSE(componentOf(run.replies[4], "MeshRenderer")["enabled"].get<bool>())
        << "the marker is hidden";

    EXPECT_EQ(fieldsOf(run.replies[5], "ChangeCap")["currentCapIndex"], 1) << "Change cap put on the next";
}

} // namespace

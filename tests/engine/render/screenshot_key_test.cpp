// The screenshot key: F12 writes the drawn frame as a PNG under a new time-stamped name in the
// pictures folder (made when missing), never over a file, logs it and shows a short note that lasts
// across a scene load; without a drawn frame it logs why and touches no folder.
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/render/screenshot_key.h"
#include "engine/ui/text.h"
#include "support/fresh_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

namespace {

using namespace engine;
namespace fs = std::filesystem;

// A renderer with a frame to read: 4 × 2 pixels of one colour; or, headless, none.
class PictureRenderer final : public Renderer {
public:
    // When false, readFrame gives up before it touches its arguments, which stands for a run
    // without a window.
    bool draws = true;
    std::shared_ptr<Sprite> renderIcon(GameObject& model, glm::ivec2 size, const IconView&) override {
        return iconSprite(model, size);
    }
    bool readFrame(std::vector<uint8_t>& rgba, glm::ivec2& size) override {
        if (!draws) return false;
        size = {4, 2};
        rgba.assign(4 * 2 * 4, 0);
        // One pass for each pixel: the 4 × 2 frame takes 32 bytes, so i runs 0, 4, up to 28, and
        // alpha is set to opaque.
        for (size_t i = 0; i < rgba.size(); i += 4)
            rgba[i] = 200, rgba[i + 1] = 100, rgba[i + 2] = 50, rgba[i + 3] = 255;
        return true;
    }
};

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<fs::path> filesIn(const fs::path& dir) {
    std::vector<fs::path> files;
    // With an error code a folder that does not exist gives an empty list instead of an exception,
    // so the test fails on its own count.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        files.push_back(entry.path());
    // Directory order is unspecified; sorting lets the tests index the result.
    std::sort(files.begin(), files.end());
    return files;
}

// An engine with input, a picture and the key under test as services. The raw pointers only borrow
// what the engine is given in SetUp, and dir is declared before the engine so that it is destroyed
// after it.
struct F12 : ::testing::Test {
    test_support::FreshFolder dir{"rr-screenshots"};
    fs::path pictures = dir / "Pictures" / "Shots"; // not there yet
    Engine engine;
    Input* input = nullptr;
    PictureRenderer* renderer = nullptr;
    ScreenshotKey* key = nullptr;
    int folderAsked = 0;

    void SetUp() override {
        auto in = std::make_unique<Input>(engine);
        // Taken before the move, which leaves the unique_ptr empty.
        input = in.get();
        engine.addService(std::move(in));
        auto r = std::make_unique<PictureRenderer>();
        renderer = r.get();
        engine.addService(std::move(r));
        ScreenshotKeyOptions options;
        options.filePrefix = "ragdoll-range";
        // The folder is handed over as a callback that counts its calls, so a test can tell
        // whether it was asked for at all.
        options.folder = [this] {
            ++folderAsked;
            return pictures.string();
        };
        auto k = std::make_unique<ScreenshotKey>(engine, options);
        key = k.get();
        engine.addService(std::move(k));
        for (const char* scene : {"loading", "charSelect"})
            engine.registerScene(scene, [](Engine& e) { e.createObject("Scenery"); });
        engine.loadScene("loading");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(1.0 / 60.0);
    }
    // Press and release get a frame each, so one call moves the engine on by two frames and leaves
    // the key up for the next press.
    void pressF12() {
        input->queueKey("f12", true, 0);
        frames(1);
        input->queueKey("f12", false, 0);
        frames(1);
    }
    // A note that is not there reads as an empty string.
    std::string noteOnScreen() const {
        GameObject* text = engine.find("ScreenshotNote/Note/Text");
        return text ? text->getComponent<Text>()->text : std::string();
    }
};

TEST_F(F12, SavesTheFrameAsAPngInThePicturesFolderAndSaysSoForTwoSeconds) {
    log::Capture capture;
    pressF12();
    const std::vector<fs::path> files = filesIn(pictures);
    ASSERT_EQ(files.size(), 1u) << "the folder is made when missing";
    EXPECT_TRUE(std::regex_match(files[0].filename().string(),
                                 std::regex(R"(ragdoll-range-\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d\.png)")))
        << files[0];
    // The expected file is made from the same pixels by the same encoder, so the comparison covers
    // every byte.
    std::vector<uint8_t> expected(4 * 2 * 4);
    glm::ivec2 size;
    renderer->readFrame(expected, size);
    const std::vector<uint8_t> png = encodePng(expected.data(), 4, 2);
    EXPECT_EQ(readFile(files[0]), std::string(png.begin(), png.end()));
    EXPECT_TRUE(capture.contains("screenshot saved to " + files[0].string()));

    EXPECT_EQ(noteOnScreen(), "Screenshot saved");
    engine.loadScene("charSelect"); // the note outlasts the scene it was shown over
    frames(2);
    EXPECT_EQ(engine.sceneName(), "charSelect");
    EXPECT_EQ(noteOnScreen(), "Screenshot saved");
    frames(100); // about 1.7 s after the press
    EXPECT_EQ(noteOnScreen(), "Screenshot saved");
    // The press took 2 frames, then came 2, 100 and these 30: 134 frames at 1/60 s are about 2.2
    // s, just past the two seconds.
    frames(30);
    EXPECT_EQ(noteOnScreen(), "");
    // The key's own note and the object are checked too, so blanking the text alone would not
    // pass.
    EXPECT_EQ(key->note(), "");
    EXPECT_EQ(engine.find("ScreenshotNote", true), nullptr);
}

TEST_F(F12, EveryPressWritesANewFile) {
    // Six frames run without waiting, so the presses usually share one second of the time stamp
    // and need something more to keep their names apart.
    for (int i = 0; i < 3; ++i)
        pressF12();
    const std::vector<fs::path> files = filesIn(pictures);
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(fs::file_size(files[0]), fs::file_size(files[2]));
}

TEST_F(F12, NeverWritesOverAFileThatHasTheName) {
    const std::time_t when = 1700000000;
    fs::create_directories(pictures);
    // A fixed time, turned into local time here, makes the name predictable. With the plain name
    // taken, the first save must get -2 and the second -3.
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    const fs::path taken = pictures / ("shot-" + std::string(stamp) + ".png");
    const fs::path second = pictures / ("shot-" + std::string(stamp) + "-2.png");
    std::ofstream(taken) << "the player's own file";
    frames(1);
    const auto folder = [this] { return pictures.string(); };
    const SavedScreenshot a = saveScreenshotInFolder(engine, folder, "shot", when);
    const SavedScreenshot b = saveScreenshotInFolder(engine, folder, "shot", when);
    ASSERT_TRUE(a) << a.error;
    ASSERT_TRUE(b) << b.error;
    EXPECT_EQ(a.path, second.string());
    EXPECT_EQ(b.path, (pictures / ("shot-" + std::string(stamp) + "-3.png")).string());
    EXPECT_EQ(readFile(taken), "the player's own file");
}

TEST_F(F12, AFolderThatCannotBeMadeIsNotedWithTheReason) {
    // A regular file in the parent's place makes creating the folder fail for any user, root
    // included.
    std::ofstream(dir / "Pictures") << "a file where the folder would go";
    log::Capture capture;
    pressF12();
    EXPECT_TRUE(
        capture.contains("warning: screenshot not saved: cannot make the folder " + pictures.string()))
        << (capture.lines.empty() ? "" : capture.lines.back());
    // Finding the text at position 0 means that the note starts with it; the rest may vary.
    EXPECT_EQ(noteOnScreen().rfind("Screenshot not saved: cannot make the folder", 0), 0u) << noteOnScreen();
}

TEST_F(F12, HeadlessThereIsNoPictureToSaveAndNoFolderIsAskedFor) {
    renderer->draws = false;
    log::Capture capture;
    pressF12();
    EXPECT_TRUE(capture.contains("screenshot not saved: there is no picture to save"))
        << capture.lines.size();
    EXPECT_EQ(folderAsked, 0);
    // The parent is checked, since making Shots would have made Pictures first.
    EXPECT_FALSE(fs::exists(dir / "Pictures"));
}

} // namespace

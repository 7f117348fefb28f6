// The automation scripts: commands drive time, input and UI; queries print one JSON line each; a bad
// line stops the script with its number and reason.
#include "engine/automation/engine_commands.h"
#include "engine/automation/script_runner.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/bullet/bullet_physics_world.h"
#include "engine/render/camera.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

#include <csignal>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

using namespace engine;
using namespace std::literals;

namespace {

// The target of the buttons and the slider in the main scene. The controls hold method names, not
// function pointers, so a script's click ends up here only if the name was registered in
// bindMethods.
class Receiver final : public Component {
    ENGINE_COMPONENT(Receiver)
public:
    int clicks = 0;
    // Starts at -1, which is not the value the slide test waits for, so an event that never fires
    // cannot pass for a delivered one.
    float lastValue = -1;
    // The strings must match those the fixture passes to onClick.add and onValueChanged.add;
    // rename a method on both sides.
    static void bindMethods(MethodTable& t) {
        t.bind("clicked", &Receiver::clicked);
        t.bind("leave", &Receiver::leave);
        t.bind("valueChanged", &Receiver::valueChanged);
    }
    void clicked() { ++clicks; }
    // Asks for another scene from inside a click, while this component's own scene is still
    // running its callback.
    void leave() { engine().loadScene("other"); }
    void valueChanged(float v) { lastValue = v; }
};

// Counts the presses that reach a 3D button through the pointer's pick.
class Presses final : public Component {
    ENGINE_COMPONENT(Presses)
public:
    // Totals over the whole test, never reset, so a later check includes the presses of the
    // earlier scripts.
    int down = 0, drags = 0, up = 0;
    void onMouseDown() override { ++down; }
    void onMouseDrag() override { ++drags; }
    void onMouseUp() override { ++up; }
};

// A small game without a window: the engine with input and UI events, a main scene with controls
// to aim at, and a second scene to go to. Each test starts with its own engine and empty output
// streams.
struct Scripted : ::testing::Test {
    Engine engine;
    std::ostringstream out, err;
    // Not owned: it points into the main scene and is set when that scene is built. Read it before
    // a script leaves the scene.
    Receiver* receiver = nullptr;

    void SetUp() override {
        // The same step as the one run passes to each frame.
        engine.setFixedDeltaTime(1.0 / 60.0);
        engine.addService(std::make_unique<Input>(engine));
        engine.addService(std::make_unique<EventSystem>(engine));
        engine.registerScene("main", [this](Engine& e) {
            GameObject* canvas = e.createObject("Canvas");
            canvas->addComponent<Canvas>();
            receiver = canvas->addComponent<Receiver>();
            // Captures canvas and receiver by reference. The binding dereferences receiver, so the
            // Receiver must have been added before the first call.
            auto addButton = [&](const char* name, const char* method, glm::vec2 pos) {
                GameObject* b = e.createObject(name, canvas);
                auto* rt = b->addComponent<RectTransform>();
                rt->anchoredPosition = pos;
                rt->sizeDelta = {100, 40};
                b->addComponent<Image>();
                b->addComponent<Button>()->onClick.add(*receiver, method);
                return b;
            };
            // The buttons are 40 high and placed 100 apart, so they leave a gap of 60 and a click
            // on one cannot land on another.
            addButton("Ok", "clicked", {0, 0});
            addButton("Leave", "leave", {0, 100});
            // Bound to the same method as Ok, so a click that wrongly got through would show up in
            // the receiver's count.
            GameObject* locked = addButton("Locked", "clicked", {0, 200});
            locked->getComponent<Button>()->interactable = false;
            GameObject* label = e.createObject("Label", canvas);
            label->addComponent<RectTransform>();
            // Text outside ASCII, so that the text query also proves that UTF-8 survives the way
            // through JSON.
            label->addComponent<Text>()->text = "Привет";
            GameObject* sliderObject = e.createObject("MusicSlider", canvas);
            sliderObject->addComponent<RectTransform>();
            auto* slider = sliderObject->addComponent<Slider>();
            // A range that holds 7.6 and whole-number steps: the slide test relies on both to get
            // 8.
            slider->setMaxValue(10);
            slider->setWholeNumbers(true);
            slider->onValueChanged.add(*receiver, "valueChanged");
        });
        // The object's name does not occur in the main scene, so finding it proves that the switch
        // took place.
        engine.registerScene("other", [](Engine& e) { e.createObject("Elsewhere"); });
        // Outside a frame the load takes effect at once: tests look up Ok and use the receiver
        // before any frame has run.
        engine.loadScene("main");
    }

    // Runs one script to its end and returns the runner's code: 0 when every line succeeded, 2
    // when one stopped it. Each call makes a new runner, so line numbers start again at 1, while
    // the engine, its scene and both streams carry on from the call before.
    int run(const std::string& script) {
        ScriptRunner runner(
            engine, [this] { engine.frame(1.0 / 60.0); }, out, err);
        std::istringstream in(script);
        return runner.run(in);
    }
    // Parses everything printed since out was last emptied, not just the latest run, so after
    // several runs use back() or clear out first. A line that is not valid JSON makes parse throw,
    // which fails the test.
    std::vector<nlohmann::json> replies() const {
        std::vector<nlohmann::json> r;
        std::istringstream lines(out.str());
        for (std::string l; std::getline(lines, l);)
            r.push_back(nlohmann::json::parse(l));
        return r;
    }
};

TEST_F(Scripted, TimeAdvancesOnlyThroughCommands) {
    EXPECT_EQ(run("time\nframes 3\n# a comment\n\nwait 0.5\ntime\n"), 0);
    auto r = replies();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0]["frames"], 0);
    // 3 frames plus 0.5 s at 60 frames a second, which is 30, make 33; the comment and the blank
    // line cost no time.
    EXPECT_EQ(r[1]["frames"], 33);
    EXPECT_NEAR(r[1]["time"].get<double>(), 33.0 / 60.0, 1e-9);
}

TEST_F(Scripted, ClicksReachBindingsAndASceneLoadWaitsForTheFrameEnd) {
    // A bare name and a full path lead to the same button, hence two clicks.
    EXPECT_EQ(run("click Ok\nclick Canvas/Ok\n"), 0);
    EXPECT_EQ(receiver->clicks, 2);
    // No frames command stands between the two lines, yet find must already see the new scene.
    EXPECT_EQ(run("click Leave\nfind Elsewhere\n"), 0);
    EXPECT_EQ(engine.sceneName(), "other");
    EXPECT_EQ(replies().back()["name"], "Elsewhere");
}

// A 3D button whose box sits beside its object's origin, where nothing is to be hit: press-on and
// tap-on aim at the box's centre, and the pointer's own pick finds it there.
TEST_F(Scripted, PressOnAndTapOnReachA3DButtonAtItsCollidersCentre) {
    BulletPhysicsWorld::install(engine);
    GameObject* cam = engine.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();
    cam->transform().setPosition({0, 0, -10}); // looking along +z at the origin
    GameObject* pad = engine.createObject("Pad");
    pad->transform().setPosition({4, 0, 0});
    auto* box = pad->addComponent<BoxCollider>();
    box->size = {1, 1, 1};
    // In the world the centre is (4,0,0) + (-1,2,0) = (3,2,0), and the box spans x 2.5 to 3.5 and
    // y 1.5 to 2.5. The pad's origin at (4,0,0) lies outside it, so aiming there would miss.
    box->center = {-1, 2, 0}; // up and to the side, clear of the canvas's controls in the middle
    auto* presses = pad->addComponent<Presses>();
    ASSERT_EQ(run("frames 2\ntap-on Pad\nframes 1\n"), 0);
    EXPECT_EQ(presses->down, 1);
    EXPECT_EQ(presses->up, 1);
    // The release is given at pixel 0 0 rather than on the pad, and the pad must still hear of it:
    // the up goes to the object that was pressed.
    ASSERT_EQ(run("press-on Pad\nframes 5\nrelease 0 0\nframes 1\n"), 0);
    EXPECT_EQ(presses->down, 2);
    // The total includes the tap before, which therefore must not have added a drag. Of the five
    // held frames the first brings the press and the other four a drag each.
    EXPECT_EQ(presses->drags, 4) << "every frame after the press while it is held";
    EXPECT_EQ(presses->up, 2);
}

TEST_F(Scripted, QueriesPrintOneJsonLineEach) {
    engine.prefs().setInt("coin", 500);
    EXPECT_EQ(run("pref coin\npref missing\nprefs\ntext Label\nfind Ok\ntagged Untagged\ndump\n"), 0);
    auto r = replies();
    ASSERT_EQ(r.size(), 7u);
    EXPECT_EQ(r[0], (nlohmann::json{{"key", "coin"}, {"value", 500}}));
    // A key that is not stored is an answer, not an error: the value is null and the script goes
    // on.
    EXPECT_TRUE(r[1]["value"].is_null());
    EXPECT_EQ(r[2]["coin"], 500);
    EXPECT_EQ(r[3]["text"], "Привет");
    EXPECT_EQ(r[4]["path"], "Canvas/Ok");
    // find describes the object alone; only dump nests the children.
    EXPECT_FALSE(r[4].contains("children"));
    // Searches by type, so the test does not depend on the order in which components are listed.
    bool hasButton = false;
    for (auto& c : r[4]["components"])
        if (c["type"] == "Button") hasButton = c["fields"]["interactable"] == true;
    EXPECT_TRUE(hasButton);
    EXPECT_TRUE(r[5].is_array());
    ASSERT_TRUE(r[6].is_array());
    // Ok, Leave, Locked, Label and MusicSlider, all under the one canvas.
    EXPECT_EQ(r[6][0]["children"].size(), 5u);
}

TEST_F(Scripted, SlideFiresTheChangeEventWithTheRoundedValue) {
    EXPECT_EQ(run("slide MusicSlider 7.6\n"), 0);
    EXPECT_FLOAT_EQ(receiver->lastValue, 8.0f);
}

TEST_F(Scripted, BadLinesStopWithTheirNumberAndReason) {
    struct Case {
        std::string_view script; // a view, so that a row can hold a NUL byte
        const char* reason;
    };
    for (Case c : {Case{"frames 1\nfly away\n", "line 2: unknown command 'fly'"},
                   Case{"frames x\n", "line 1: frames needs a whole number"},
                   Case{"\n\nfind Nobody\n", "line 3: no object matches 'Nobody'"},
                   Case{"click Locked\n", "line 1: no active, interactable control matches 'Locked'"},
                   Case{"press 10\n", "line 1: usage: press X Y"}, Case{"find\n", "line 1: usage: find PATH"},
                   Case{"dump everything\n", "line 1: usage: dump"},
                   Case{"load nowhere\n", "line 1: unknown scene 'nowhere'"},
                   Case{"text Ok\n", "line 1: 'Canvas/Ok' has no text"},
                   // Counts past 32 bits are refused, not cut to 1 or to a negative count.
                   Case{"frames 4294967297\n", "line 1: frames needs a whole number from 0 to 5184000"},
                   Case{"frames 2147483648\n", "line 1: frames needs a whole number from 0 to 5184000"},
                   Case{"frames 99999999999999999999\n", "line 1: frames needs a whole number"},
                   Case{"frames 5184001\n", "(a simulated day), got '5184001'"},
                   Case{"wait 1e9\n", "line 1: wait needs seconds from 0 to 86400 (a simulated day)"},
                   Case{"wait 1e308\n", "line 1: wait needs seconds from 0 to 86400"},
                   Case{"scroll 10 10\n", "line 1: usage: scroll X Y N"},
                   Case{"scroll 10 10 1.5\n", "line 1: scroll needs whole notches from -1000 to 1000"},
                   Case{"scroll 10 10 5000\n", "line 1: scroll needs whole notches"},
                   Case{"scroll x 10 1\n", "line 1: expected pixel coordinates, got 'x 10'"},
                   Case{"key NOSUCHKEY\n", "line 1: unknown key 'NOSUCHKEY' (keys are a letter"},
                   Case{"key escape now\n", "line 1: usage: key NAME"},
                   Case{"prefs coin\n", "line 1: usage: prefs"}, Case{"time now\n", "line 1: usage: time"},
                   Case{"pad guide down\n", "line 1: unknown gamepad button 'guide' (buttons are a, b,"},
                   Case{"pad a pressed\n", "line 1: pad needs down or up, got 'pressed'"},
                   Case{"pad a\n", "line 1: usage: pad BUTTON down|up"},
                   Case{"frames 1\nstick 1.5 0\n", "line 2: stick needs X and Y from -1 to 1, got '1.5 0'"},
                   Case{"stick 0 -1.01\n", "line 1: stick needs X and Y from -1 to 1"},
                   Case{"stick nan 0\n", "line 1: stick needs X and Y from -1 to 1, got 'nan 0'"},
                   Case{"stick 0\n", "line 1: usage: stick X Y"},
                   // Invisible bytes: a NUL is named, control bytes are shown escaped.
                   Case{"frames 1\nfr\0ames 1\n"sv, "line 2: a NUL byte at column 3"},
                   Case{"find \x1b[2JOk\n", "line 1: no object matches '\\x1b[2JOk'"},
                   Case{"fly\x07\n", "line 1: unknown command 'fly\\x07'"}}) {
        // Emptied for each row, otherwise a message left by an earlier row could satisfy the
        // search.
        err.str("");
        // The string is built from the view with its length, so the row with a NUL byte reaches
        // the runner whole instead of ending at that byte.
        EXPECT_EQ(run(std::string(c.script)), 2) << c.script;
        EXPECT_NE(err.str().find(c.reason), std::string::npos) << err.str();
        // The escape and bell bytes of the script must not come out raw in any message, only in
        // their escaped spelling.
        EXPECT_EQ(err.str().find_first_of("\x1b\x07"), std::string::npos) << err.str();
    }
    // Holds over all rows: the click on Locked was refused before it reached the binding.
    EXPECT_EQ(receiver->clicks, 0);
}

// Key names are SDL's, in any case; a known name reaches the game as a press.
TEST_F(Scripted, KeyPressesANamedKeyForOneFrame) {
    GameObject* ok = engine.find("Ok");
    ASSERT_NE(ok, nullptr);
    auto* shortcut = ok->addComponent<KeyShortcut>();
    shortcut->target = ok->getComponent<Button>();
    // Names are given in mixed and lower case, and all must be accepted. The script must give
    // exactly one click in total, so a key that stayed down or fired again in the extra frame
    // would be noticed.
    EXPECT_EQ(run("key Escape\nframes 2\nkey f11\nkey a\nkey ;\nframes 1\n"), 0) << err.str();
    EXPECT_EQ(receiver->clicks, 1);
}

// The controller's commands feed Input as the desktop window feeds a real controller's events.
TEST_F(Scripted, PadAndStickHoldTheControllersButtonsAndStick) {
    Input* input = engine.service<Input>();
    // The frame at the end lets Input take in the new state before the checks read it.
    EXPECT_EQ(run("pad A down\npad lefttrigger down\nstick 1 -1\nframes 1\n"), 0) << err.str();
    EXPECT_TRUE(input->getPadButton(PadButton::A));
    EXPECT_TRUE(input->getPadButton(PadButton::LeftTrigger));
    // A trigger pressed as a button also reads as an axis pulled all the way.
    EXPECT_EQ(input->padAxis(PadAxis::LeftTrigger), 1.0f);
    // The corner (1, -1) has length 1.414, but the stick reads back with length 1, about (0.707,
    // -0.707), so diagonals are no faster than straight directions.
    EXPECT_NEAR(glm::length(input->padStick()), 1.0f, 1e-6f);
    EXPECT_LT(input->padStick().y, 0.0f);
    EXPECT_EQ(run("frames 5\n"), 0);
    EXPECT_TRUE(input->getPadButton(PadButton::A)) << "held until the script lets go";
    EXPECT_EQ(run("pad a up\npad lefttrigger up\nstick 0 0\nframes 1\n"), 0) << err.str();
    // The up edge is checked after exactly one frame, the one in which the buttons were let go.
    EXPECT_TRUE(input->getPadButtonUp(PadButton::A));
    EXPECT_TRUE(input->getPadButtonUp(PadButton::LeftTrigger));
    EXPECT_EQ(input->padStick(), glm::vec2(0.0f));
}

class WheelPoller final : public Component {
    ENGINE_COMPONENT(WheelPoller)
public:
    std::vector<std::pair<glm::vec2, float>> seen;
    void update() override {
        auto* in = engine().service<Input>();
        // Frames in which the wheel rests are left out, so the size of seen is the number of
        // frames with a turn.
        if (in->mouseScrollDelta() != 0) seen.emplace_back(in->mousePosition(), in->mouseScrollDelta());
    }
};

// The wheel turns over the named pixel in the next frame, the pointer moved there first.
TEST_F(Scripted, ScrollTurnsTheWheelOverAPixelInTheNextFrame) {
    auto* poller = engine.createObject("Poller")->addComponent<WheelPoller>();
    // The first scroll is followed by two frames but must leave one entry: the turn lasts a single
    // frame and does not repeat.
    EXPECT_EQ(run("scroll 300 200 -3\nframes 2\nscroll 5 6 1\nframes 1\n"), 0) << err.str();
    ASSERT_EQ(poller->seen.size(), 2u);
    EXPECT_EQ(poller->seen[0].first, glm::vec2(300, 200));
    EXPECT_FLOAT_EQ(poller->seen[0].second, -3.0f);
    EXPECT_EQ(poller->seen[1].first, glm::vec2(5, 6));
    EXPECT_FLOAT_EQ(poller->seen[1].second, 1.0f);
}

TEST_F(Scripted, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
    // The literal is split after the mark because a hex escape takes in every hex digit that
    // follows, and the f of frames is one.
    EXPECT_EQ(run("\xef\xbb\xbf"
                  "frames 2\ntime\n"),
              0)
        << err.str();
    EXPECT_EQ(replies().at(0)["frames"], 2);
}

// Replies carry outside text that need not be UTF-8: a word of the script, a key read from the save
// file. Its bad bytes come out as U+FFFD in one line of valid JSON, and the script goes on.
TEST_F(Scripted, TextThatIsNotUtf8IsRepliedWithReplacementCharacters) {
    using nlohmann::json;
    const std::string replaced = "\xef\xbf\xbd";
    struct Case {
        const char* entry;
        std::string storedKey; // written to the store first, when not empty
        std::string script;
        json reply;
    };
    // Each invalid byte becomes one replacement character. In the last row the script's raw bytes
    // must still find the stored 7, so the replacement happens in the reply and not in the lookup.
    // The literals are split before A because it is a hex digit.
    for (const Case& c : {
             Case{"script", "", "pref \xff\n", json{{"key", replaced}, {"value", nullptr}}},
             Case{"script", "", "pref caf\xe9\n", json{{"key", "caf" + replaced}, {"value", nullptr}}},
             Case{"save file",
                  "\xff"
                  "A",
                  "prefs\n", json{{replaced + "A", 7}}},
             Case{"save file",
                  "\xff"
                  "A",
                  "pref \xff"
                  "A\n",
                  json{{"key", replaced + "A"}, {"value", 7}}},
         }) {
        // Leaves only this row's key in the store, since prefs prints everything it holds.
        engine.prefs().deleteAll();
        if (!c.storedKey.empty()) engine.prefs().setInt(c.storedKey, 7);
        out.str("");
        // The added time line gives a second reply, which proves that the script went on after the
        // bad bytes.
        EXPECT_EQ(run(c.script + "time\n"), 0) << c.entry << ": " << err.str();
        auto r = replies();
        ASSERT_EQ(r.size(), 2u) << c.entry << ": " << out.str();
        EXPECT_EQ(r[0], c.reply) << c.entry;
    }
}

// SIGTERM and SIGINT set the flag; whatever loop the script is in, no further frame runs and the
// script ends with a message, so that the game can save and quit.
TEST_F(Scripted, AStopFlagEndsEveryLoopWithinAFrame) {
    std::string oneFrameLines;
    for (int i = 0; i < 1000; ++i)
        oneFrameLines += "frames 1\n";
    // Four ways to spend frames: one long wait, one long count, many short commands, and taps. In
    // the last, five frames pass first, so the flag goes up during a tap.
    for (const std::string& script : {std::string("wait 86400\n"), std::string("frames 5184000\n"),
                                      oneFrameLines, std::string("frames 5\ntap 10 10\ntap 10 10\n")}) {
        // The type a signal handler may write to. Here the frame callback sets it in the sixth
        // frame, so the moment of the stop is known exactly. The runner gets its address, so it is
        // declared before the runner and outlives it.
        volatile std::sig_atomic_t stop = 0;
        long long ran = 0;
        ScriptRunner runner(
            engine,
            [&] {
                engine.frame(1.0 / 60.0);
                if (++ran == 6) stop = SIGTERM;
            },
            out, err);
        runner.stopWhen(&stop);
        err.str("");
        std::istringstream in(script);
        EXPECT_EQ(runner.run(in), 2) << script.substr(0, 20);
        EXPECT_TRUE(runner.stopped());
        // Exactly six: the frame that raised the flag is the last one, whichever loop was running.
        EXPECT_EQ(ran, 6) << script.substr(0, 20);
        EXPECT_NE(err.str().find(": stopped by a signal"), std::string::npos) << err.str();
    }
}

// A command of a game's own: prints the name it is given and how many frames have run.
bool greet(ScriptCall& call) {
    // With a wrong number of words expectArgs itself reports the usage, so the handler only has to
    // return false.
    if (!call.expectArgs(1)) return false;
    if (call.arg(0) == "nobody") return call.fail("nobody to greet");
    call.out() << nlohmann::json{{"hello", call.arg(0)}, {"frames", call.engine().frameCount()}}.dump()
               << std::endl;
    return true;
}

// Would shadow the engine's "load" if the table let it.
bool loadNothing(ScriptCall& call) {
    // Should this ever run, the script ends with 2 instead of 0 and its message says why.
    return call.fail("the game's own load ran");
}

TEST_F(Scripted, GameCommandsJoinTheTableAndCannotReplaceTheEnginesOwn) {
    // The taken name comes second: the call reports failure, yet greet before it stays in the
    // table, as the count of one extra command shows.
    static constexpr ScriptCommand game[] = {{"greet", "greet NAME", greet},
                                             {"load", "load ANYTHING", loadNothing}};
    ScriptRunner runner(
        engine, [this] { engine.frame(1.0 / 60.0); }, out, err);
    // Must exist before addCommands, whose complaint it collects.
    log::Capture capture;
    EXPECT_FALSE(runner.addCommands(game));
    EXPECT_TRUE(capture.contains("script command 'load' is already defined")) << capture.lines.size();
    EXPECT_EQ(runner.commands().size(), engineCommands().size() + 1);

    std::istringstream script("frames 2\ngreet Ann\nload other\n");
    EXPECT_EQ(runner.run(script), 0) << err.str();
    EXPECT_EQ(replies().at(0), (nlohmann::json{{"hello", "Ann"}, {"frames", 2}}));
    EXPECT_EQ(engine.sceneName(), "other") << "the engine's load stays";

    struct Case {
        const char* line;
        const char* reason;
    };
    for (Case c : {Case{"greet", "script line 7: usage: greet NAME"},
                   Case{"greet Ann Bob", "script line 7: usage: greet NAME"},
                   Case{"greet nobody", "script line 7: nobody to greet"}}) {
        err.str("");
        // The caller supplies the line number, and it appears unchanged in the message.
        EXPECT_FALSE(runner.runCommand(c.line, 7));
        EXPECT_EQ(err.str(), std::string(c.reason) + "\n");
    }
}

TEST(EngineCommands, EachUsageStartsWithItsNameAndNamesAreUnique) {
    std::set<std::string_view> names;
    for (const ScriptCommand& c : engineCommands()) {
        // insert reports false in second when the name is already in the set, which catches a
        // duplicate.
        EXPECT_TRUE(names.insert(c.name).second) << c.name;
        // The space after the name matters: without it a usage that starts with press-on would
        // also pass for press.
        EXPECT_TRUE(c.usage == c.name || c.usage.starts_with(std::string(c.name) + " ")) << c.usage;
        EXPECT_NE(c.handler, nullptr) << c.name;
    }
    // The commands the automation promises.
    for (const char* promised :
         {"load", "frames", "wait", "press", "drag", "release", "tap", "press-on", "tap-on", "click", "key",
          "slide", "pref", "prefs", "find", "tagged", "dump", "text", "time"})
        EXPECT_TRUE(names.count(promised)) << promised;
}

} // namespace

// The hat showcase's dummy in a small built scene: poses cycle and never repeat at random, the hat
// number keeps to the hats the lists hold, variants go where they belong, and the buttons, the name
// text and the turning buttons drive it as a visitor would.
#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/ui/text_mesh.h"
#include "game/showcase/button_rotation_script.h"
#include "game/showcase/dummy_script.h"
#include "game/showcase/hat_button_script.h"
#include "game/showcase/hat_name_script.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>

using namespace engine;
using game::DummyScript;

namespace {

constexpr double kDt = 1.0 / 60.0;

struct Lists {
    int v1, v2, v3;
};

// A dummy with an animator, a head point for the worn hat and one point per variant for the
// smaller copies. build() fills the three hat lists and runs the first frame, so it must come
// first in each test. Hats replaced later are destroyed through the engine, so tests run a frame
// before checking what is worn.
class HatShowcase : public ::testing::Test {
protected:
    Engine engine;
    DummyScript* dummy = nullptr;
    Animator* animator = nullptr;
    GameObject* head = nullptr;
    // Indexed by variant - 1, since variants count from 1.
    std::array<GameObject*, 3> points{};

    // Templates named "<variant letter><hat number> variant<n>", so a copy says where it came from.
    void build(Lists lists) {
        engine.setFixedDeltaTime(kDt);
        GameObject* body = engine.createObject("Dummy");
        animator = body->addComponent<Animator>();
        // The dummy switches poses by these names, so each of pose1 to pose8 must exist on the
        // animator.
        for (int j = 1; j <= DummyScript::kPoses; ++j)
            animator->addBool("pose" + std::to_string(j));
        head = engine.createObject("targetHat", body);
        head->transform().setLocalPosition({0, 1.7f, 0});
        dummy = body->addComponent<DummyScript>();
        dummy->anim = animator;
        dummy->targetHat = head;
        // The lists may differ in length, which leaves some hat numbers without some variants.
        const int lengths[] = {lists.v1, lists.v2, lists.v3};
        for (int v = 1; v <= 3; ++v) {
            points[size_t(v - 1)] = engine.createObject("v" + std::to_string(v) + "Target");
            points[size_t(v - 1)]->transform().setPosition({1.0f, 0.5f * float(v), 0});
            auto& list = v == 1 ? dummy->hatsV1 : v == 2 ? dummy->hatsV2 : dummy->hatsV3;
            // For v = 2 and n = 4 the name is "B4 variant2". The ending is nine characters long,
            // which is what the name text cuts off.
            for (int n = 0; n < lengths[v - 1]; ++n)
                list.emplace_back(engine.createTemplateRoot(
                    std::string(1, char('A' + v - 1)) + std::to_string(n) + " variant" + std::to_string(v)));
        }
        dummy->v1Target = points[0];
        dummy->v2Target = points[1];
        dummy->v3Target = points[2];
        // Lets the dummy start, so hat 0 and its copies are in place when build() returns.
        engine.frame(kDt);
    }

    std::string worn() const { return dummy->hat ? dummy->hat->name() : "none"; }
    std::string copy(int variant) const {
        const GameObject* c = dummy->variantCopy(variant);
        return c ? c->name() : "none";
    }
    // Counts the poses switched on, so a test can tell that the old one was switched off when the
    // new one came on.
    int posesOn() const {
        int on = 0;
        for (int j = 1; j <= DummyScript::kPoses; ++j)
            on += animator->getBool("pose" + std::to_string(j)) ? 1 : 0;
        return on;
    }
    // Calls the mouse handler directly, so no pointer or hit test is involved. The frame at the
    // end clears away both the throwaway button and any hat or copy the press replaced.
    void press(int tipoBoton) {
        GameObject* b = engine.createObject("button");
        auto* s = b->addComponent<game::HatButtonScript>();
        s->tipoBoton = tipoBoton;
        s->dummy = dummy;
        s->onMouseDown();
        engine.destroy(b);
        engine.frame(kDt);
    }
};

TEST_F(HatShowcase, StartsOnHatZeroWithItsThreeVariantsSmallerOnTheirPoints) {
    build({50, 50, 50});
    EXPECT_EQ(worn(), "A0 variant1");
    EXPECT_EQ(dummy->hat->parent(), head);
    EXPECT_EQ(dummy->hat->transform().position(), head->transform().position());
    for (int v = 1; v <= 3; ++v) {
        const GameObject* c = dummy->variantCopy(v);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->name(), std::string(1, char('A' + v - 1)) + "0 variant" + std::to_string(v));
        EXPECT_EQ(c->parent(), points[size_t(v - 1)]);
        EXPECT_EQ(c->transform().position(), points[size_t(v - 1)]->transform().position());
        // The copies on the points are shown at 0.8 of full size.
        EXPECT_FLOAT_EQ(c->transform().localScale().x, 0.8f);
        EXPECT_FLOAT_EQ(c->transform().localScale().y, 0.8f);
    }
    EXPECT_EQ(posesOn(), 0) << "starting sets no pose";
}

TEST_F(HatShowcase, CambiarPoseCyclesOneToEightAndBackWithExactlyOnePoseOn) {
    build({1, 1, 1});
    // The count begins at 1 although no pose is on yet, so the first call gives 2. After 8 it
    // returns to 1.
    for (int expected : {2, 3, 4, 5, 6, 7, 8, 1, 2}) {
        dummy->cambiarPose();
        EXPECT_EQ(dummy->currentPose(), expected);
        EXPECT_EQ(posesOn(), 1);
        EXPECT_TRUE(animator->getBool("pose" + std::to_string(expected)));
    }
}

TEST_F(HatShowcase, RandomPoseNeverRepeatsTheLastAndNeverPicksSevenOrEight) {
    build({1, 1, 1});
    std::set<int> seen;
    // The first draw is held to the rule as well, so it can never be 1.
    int last = 1; // the dummy's first "last random pose"
    for (uint64_t seed : {1u, 2u, 77u}) {
        // A new seed restarts the generator but not the dummy. The last pose carries over, and the
        // first draw under each seed is still compared with it.
        engine.random().setSeed(seed);
        for (int i = 0; i < 500; ++i) {
            dummy->randomPose();
            const int p = dummy->currentPose();
            ASSERT_NE(p, last) << "draw " << i << " seed " << seed;
            ASSERT_GE(p, 1);
            ASSERT_LE(p, DummyScript::kRandomPoses);
            ASSERT_EQ(posesOn(), 1);
            ASSERT_TRUE(animator->getBool("pose" + std::to_string(p)));
            seen.insert(p);
            last = p;
        }
    }
    // All six must turn up, so a draw that avoids repeats by leaving out a pose for good fails
    // here.
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6}));
    // Stepping to 8 by hand and drawing again: the draw is measured against the last draw, not the
    // pose stepped to, and still never lands on 7 or 8.
    while (dummy->currentPose() != 8)
        dummy->cambiarPose();
    dummy->randomPose();
    EXPECT_LE(dummy->currentPose(), DummyScript::kRandomPoses);
}

// How far the hat number goes, and what shows there, for lists of every shape.
struct BoundCase {
    // Becomes part of the test's name in GoogleTest, so it must be unique and made of letters and
    // digits.
    const char* what;
    Lists lists;
    // Presses of next, more than the lists hold in most cases, so that the stop at the end is
    // reached.
    int nexts;
    int hat;          // the hat number after that many presses of next
    const char* worn; // on the head
    const char* copies[3];
};

class HatBounds : public HatShowcase, public ::testing::WithParamInterface<BoundCase> {};

// The longest list sets the last number, up to 49. Lists of 10, 4 and 10 stop at 9, and the second
// variant then has nothing to show. Sixty hats still stop at 49.
TEST_P(HatBounds, NextStopsAtTheLastHatTheListsHold) {
    const BoundCase& c = GetParam();
    build(c.lists);
    for (int i = 0; i < c.nexts; ++i)
        dummy->nextHat();
    // The steps run without frames between them, so this one clears away the replaced hats before
    // the checks.
    engine.frame(kDt);
    EXPECT_EQ(dummy->currentHat(), c.hat);
    EXPECT_EQ(worn(), c.worn);
    for (int v = 1; v <= 3; ++v)
        EXPECT_EQ(copy(v), c.copies[v - 1]) << "variant " << v;
}

// The "empty" case matters most for the lower end: with no hats the number must stay at 0 and not
// become -1.
INSTANTIATE_TEST_SUITE_P(
    Lists, HatBounds,
    ::testing::Values(
        BoundCase{
            "fifty", {50, 50, 50}, 60, 49, "A49 variant1", {"A49 variant1", "B49 variant2", "C49 variant3"}},
        BoundCase{
            "at49", {50, 50, 50}, 49, 49, "A49 variant1", {"A49 variant1", "B49 variant2", "C49 variant3"}},
        BoundCase{"longerThanFifty",
                  {60, 60, 60},
                  70,
                  49,
                  "A49 variant1",
                  {"A49 variant1", "B49 variant2", "C49 variant3"}},
        BoundCase{"ten", {10, 10, 10}, 30, 9, "A9 variant1", {"A9 variant1", "B9 variant2", "C9 variant3"}},
        BoundCase{"secondShorter", {10, 4, 10}, 30, 9, "A9 variant1", {"A9 variant1", "none", "C9 variant3"}},
        BoundCase{"firstShorter", {5, 10, 10}, 30, 9, "none", {"none", "B9 variant2", "C9 variant3"}},
        BoundCase{"empty", {0, 0, 0}, 3, 0, "none", {"none", "none", "none"}}),
    [](const auto& param) { return std::string(param.param.what); });

TEST_F(HatShowcase, PreviousAtHatZeroKeepsItRemakesItAndItsCopiesAndChangesThePose) {
    build({50, 50, 50});
    // Held as Ref, which reads as false once the object is destroyed, where a plain pointer would
    // dangle.
    const Ref<GameObject> oldHat = dummy->hat, oldCopy = Ref<GameObject>(dummy->variantCopy(2));
    const int pose = dummy->currentPose();
    press(1);
    EXPECT_EQ(dummy->currentHat(), 0);
    EXPECT_EQ(worn(), "A0 variant1");
    // The name alone cannot show that the hat was made anew, since hat 0 comes back as hat 0.
    EXPECT_FALSE(oldHat) << "the old hat is gone";
    EXPECT_FALSE(oldCopy);
    EXPECT_EQ(copy(2), "B0 variant2");
    EXPECT_NE(dummy->currentPose(), pose);
    EXPECT_EQ(posesOn(), 1);
}

// Number 1 steps back, 2 steps on, 3, 4 and 5 wear variants 1, 2 and 3, and 6 changes the pose.
// The hat number goes 0, 1, 2, 1 and then stays at 1 while variants are swapped.
TEST_F(HatShowcase, TheButtonsTableStepsHatsWearsVariantsAndPoses) {
    build({50, 50, 50});
    press(2);
    press(2);
    EXPECT_EQ(worn(), "A2 variant1");
    press(1);
    EXPECT_EQ(worn(), "A1 variant1");
    const Ref<GameObject> copy3 = Ref<GameObject>(dummy->variantCopy(3));
    press(4);
    EXPECT_EQ(worn(), "B1 variant2");
    press(5);
    EXPECT_EQ(worn(), "C1 variant3");
    press(3);
    EXPECT_EQ(worn(), "A1 variant1");
    EXPECT_EQ(dummy->variantCopy(3), copy3.get()) << "wearing a variant leaves the copies as they are";
    EXPECT_EQ(dummy->hat->parent(), head);
    const int pose = dummy->currentPose();
    press(6);
    // Wraps in a range that starts at 1: pose 7 gives 8, and pose 8 gives 8 % 8 + 1 = 1.
    EXPECT_EQ(dummy->currentPose(), pose % DummyScript::kPoses + 1);
    press(0);
    press(7);
    EXPECT_EQ(worn(), "A1 variant1") << "other numbers do nothing";
    EXPECT_EQ(dummy->currentHat(), 1);
}

TEST_F(HatShowcase, SwitchingToAVariantAListLacksOrAnUnknownOneLeavesTheHeadBare) {
    build({10, 4, 10});
    // Six steps reach hat 6, which the second list, holding 0 to 3, does not have.
    for (int i = 0; i < 6; ++i)
        dummy->nextHat();
    dummy->switchHat(2);
    engine.frame(kDt);
    EXPECT_EQ(worn(), "none");
    dummy->switchHat(3);
    engine.frame(kDt);
    EXPECT_EQ(worn(), "C6 variant3");
    // Variants run from 1 to 3, so 4 takes the hat off and puts nothing on. The copies on the
    // points stay.
    dummy->switchHat(4);
    engine.frame(kDt);
    EXPECT_EQ(worn(), "none");
    EXPECT_EQ(copy(1), "A6 variant1");
    dummy->previewsHat(); // back to 5, still past the second list's end
    dummy->previewsHat();
    engine.frame(kDt);
    EXPECT_EQ(copy(2), "none");
    dummy->previewsHat(); // 3: held by every list
    engine.frame(kDt);
    EXPECT_EQ(copy(2), "B3 variant2");
    // Stepping puts variant 1 back on the head, even after another variant or a bare head.
    EXPECT_EQ(worn(), "A3 variant1");
}

float yawOf(const Transform& t) {
    // The turned forward axis gives the yaw: 0 along +z and positive towards +x. The result lies
    // between -180 and 180, so expected turns must stay within that.
    const glm::vec3 f = t.rotation() * glm::vec3(0, 0, 1);
    return glm::degrees(std::atan2(f.x, f.z));
}

TEST_F(HatShowcase, TurningButtonsTurnTwoDegreesPerDragFrameEachWayAndOtherNumbersNothing) {
    build({1, 1, 1});
    struct Case {
        int button;
        float degrees;
    };
    for (Case c : {Case{1, 2.0f}, Case{2, -2.0f}, Case{3, 0.0f}, Case{0, 0.0f}}) {
        // The identity rotation, with w first. All cases share one dummy, so each must start from
        // zero.
        dummy->transform().setLocalRotation({1, 0, 0, 0});
        GameObject* b = engine.createObject("turn");
        auto* turn = b->addComponent<game::ButtonRotationScript>();
        turn->button = c.button;
        turn->dummy = dummy;
        // Ten calls with no frame between them, so the 20 degrees come from the number of calls
        // and not from elapsed time.
        for (int i = 0; i < 10; ++i)
            turn->onMouseDrag();
        EXPECT_NEAR(yawOf(dummy->transform()), 10 * c.degrees, 1e-3) << "button " << c.button;
        engine.destroy(b);
    }
}

TEST(HatName, DropsTheLastNineCharacters) {
    struct Case {
        const char* name;
        const char* shown;
    };
    // Characters are counted, not bytes. In UTF-8 the ending " variantÉ" is nine characters but
    // ten bytes, so cutting nine bytes would leave a space after "ab". Names of nine characters or
    // fewer give an empty text.
    for (Case c : {Case{"Top variant1", "Top"}, Case{"Top Hat variant1", "Top Hat"}, Case{"123456789", ""},
                   Case{"Hat", ""}, Case{"", ""}, Case{"Béret variant2", "Béret"},
                   Case{"Шляпа variant3", "Шляпа"}, Case{"ab variantÉ", "ab"}})
        EXPECT_EQ(game::hatNameScript::shownName(c.name), c.shown) << c.name;
}

TEST_F(HatShowcase, TheNameTextFollowsTheWornHatAndKeepsTheLastWhenTheHeadIsBare) {
    build({3, 3, 3});
    GameObject* label = engine.createObject("HatName");
    auto* text = label->addComponent<TextMesh>();
    label->addComponent<game::hatNameScript>()->dummy = dummy;
    engine.frame(kDt);
    EXPECT_EQ(text->text, "A0");
    dummy->nextHat();
    // Hat 1 in variant 2 is named "B1 variant2", which is shown as "B1".
    dummy->switchHat(2);
    engine.frame(kDt);
    EXPECT_EQ(text->text, "B1");
    // No variant has the number 0, so the head goes bare and there is no name to read. The text
    // must keep "B1".
    dummy->switchHat(0);
    engine.frame(kDt);
    EXPECT_EQ(text->text, "B1");
}

} // namespace

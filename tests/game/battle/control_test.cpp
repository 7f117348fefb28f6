// The pointer control in a small scene on real Bullet physics, with the pointer fed through the input
// service: presses refused during the start delay, with the selector shown, off the floor and while a
// finger is down; dragging along the floor; releases over the floor and elsewhere; and the pool being
// prepared for the gun it places.
#include "support/weapon_range.h"

#include "engine/render/camera.h"
#include "game/battle/control.h"
#include "game/battle/pooled_kinds.h"

namespace weapon_range {
namespace {

// Records the "mouseUp" messages its weapon copy receives and who sent them.
class MouseUpLog final : public Component {
    ENGINE_COMPONENT(MouseUpLog)
public:
    int received = 0;
    Ref<GameObject> sender;
    static void bindMethods(MethodTable& t) { t.bind("mouseUp", &MouseUpLog::mouseUp); }
    void fields(FieldVisitor& v) override { v("received", received); }
    void mouseUp(GameObject* from) {
        ++received;
        sender = from;
    }
};

class Control : public Range {
protected:
    game::control* ctl = nullptr;
    Camera* camera = nullptr;
    GameObject* selector = nullptr;
    GameObject* crate = nullptr;
    std::vector<GameObject*> weapons; // templates

    void SetUp() override {
        Range::SetUp();
        // A 10 m floor, so that the top of the screen looks past it into empty space.
        floorObject->getComponent<BoxCollider>()->size = {10, 1, 10};
        GameObject* cam = engine.createObject("Main Camera");
        cam->setTag("MainCamera");
        cam->transform().setPosition({0, 3, 4});
        cam->transform().lookAt({0, 0, 0});
        camera = cam->addComponent<Camera>();

        crate = engine.createObject("Crate");
        crate->transform().setPosition({2, 0.5f, 0});
        crate->addComponent<BoxCollider>()->size = {1, 1, 1};

        selector = engine.createObject("WeaponsSelector");
        selector->setActive(false);
        manager->WeaponsSelector = selector;

        for (const char* name : {"weaponA", "weaponB"}) {
            GameObject* t = engine.createTemplateRoot(name);
            t->addComponent<MouseUpLog>();
            weapons.push_back(t);
        }
        ctl = manager->gameObject().addComponent<game::control>();
        useWeapons({weapons[0], weapons[1]});
    }

    // The manager hands its weapon list to the control when it starts; set both, so either way works.
    void useWeapons(std::vector<Ref<GameObject>> templates) {
        manager->atkObj = templates;
        ctl->atkObj = templates;
    }

    // Runs past the start delay.
    void ready() {
        seconds(0.6);
        ASSERT_TRUE(manager->CanAttack());
    }
    void pointerAt(glm::vec3 world) {
        glm::vec3 screen = camera->worldToScreenPoint(world);
        pointerAtPixel({screen.x, screen.y});
    }
    void pointerAtPixel(glm::vec2 pixel) {
        engine.service<Input>()->queuePointer(PointerAction::Move, pixel);
        steps(1);
    }
    void press(glm::vec3 world) {
        pointerAt(world);
        ctl->OnMouseButtonDown();
    }
    void hold(glm::vec3 world) {
        pointerAt(world);
        ctl->OnMouseButton();
    }
    void release(glm::vec3 world) {
        pointerAt(world);
        ctl->OnMouseButtonUp();
    }
    void releaseIntoTheSky() {
        pointerAtPixel({640, 2});
        ctl->OnMouseButtonUp();
    }
    std::vector<MouseUpLog*> copies() const { return engine.findObjectsOfType<MouseUpLog>(); }
    MouseUpLog* held() const {
        return ctl->heldWeapon() ? ctl->heldWeapon()->gameObject().getComponent<MouseUpLog>() : nullptr;
    }

    const glm::vec3 floorA{0.5f, 0, 1};
    const glm::vec3 floorB{-1, 0, 0.5f};
    const glm::vec3 crateTop{2, 1, 0};
};

TEST_F(Control, APressOnTheFloorPlacesTheSelectedWeaponThereAndAReleaseSendsItMouseUp) {
    ready();
    ctl->objNum = 1;
    press(floorA);
    ASSERT_EQ(copies().size(), 1u);
    MouseUpLog* a = held();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject().name(), "weaponB");
    EXPECT_NEAR(glm::distance(a->transform().position(), floorA), 0.0f, 1e-3f);
    EXPECT_EQ(a->transform().rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_FALSE(manager->CanAttack()) << "no second press until the release";

    hold(floorA);
    release(floorB);
    EXPECT_EQ(a->received, 1);
    EXPECT_EQ(a->sender.get(), &ctl->gameObject()) << "the control's own object comes with the message";
    EXPECT_EQ(ctl->heldWeapon(), nullptr);
    EXPECT_TRUE(manager->CanAttack());
    EXPECT_FALSE(ctl->touchingScreen());
}

TEST_F(Control, APressDuringTheStartDelayPlacesNothing) {
    begin();
    press(floorA);
    EXPECT_TRUE(copies().empty());
    EXPECT_FALSE(manager->CanAttack());
}

// A release gives back only what an accepted press took: taps before the delay ends, however many and
// however quick (press, release and press again within 0.2 s), leave presses shut until the delay opens
// them.
TEST_F(Control, TapsDuringTheStartDelayNeverOpenPressesBeforeItEnds) {
    begin();
    seconds(0.1);
    press(floorA);
    release(floorA);
    press(floorA);
    ASSERT_LT(engine.time(), 0.2);
    EXPECT_TRUE(copies().empty());
    for (int i = 0; i < 5; ++i) {
        release(floorA);
        press(floorA);
    }
    release(floorA);
    ASSERT_LT(engine.time(), 0.5);
    EXPECT_TRUE(copies().empty());
    EXPECT_FALSE(manager->CanAttack());

    seconds(0.4);
    ASSERT_TRUE(manager->CanAttack()) << "the delay itself opens presses";
    press(floorA);
    EXPECT_EQ(copies().size(), 1u);
}

TEST_F(Control, APressWhileTheSelectorIsShownOnlyClosesIt) {
    ready();
    selector->setActive(true);
    press(floorA);
    EXPECT_FALSE(selector->activeSelf());
    EXPECT_TRUE(copies().empty());
    release(floorA);
    EXPECT_TRUE(manager->CanAttack());
    press(floorA);
    EXPECT_EQ(copies().size(), 1u) << "the next press places";
}

TEST_F(Control, WhileTheSelectorIsShownHoldAndReleaseLeaveEverythingAsItIs) {
    ready();
    press(floorA);
    selector->setActive(true);
    hold(floorB);
    EXPECT_FALSE(ctl->touchingScreen());
    EXPECT_NEAR(glm::distance(held()->transform().position(), floorA), 0.0f, 1e-3f);
    release(floorB);
    EXPECT_FALSE(manager->CanAttack()) << "a release over the open selector does not re-enable presses";
    ASSERT_NE(held(), nullptr);
    EXPECT_EQ(held()->received, 0);
}

TEST_F(Control, APressOffTheFloorPlacesNothingAndBlocksPressesUntilTheRelease) {
    ready();
    press(crateTop);
    EXPECT_TRUE(copies().empty());
    EXPECT_FALSE(manager->CanAttack());
    press(floorA);
    EXPECT_TRUE(copies().empty()) << "still blocked: the finger has not lifted";
    releaseIntoTheSky();
    press(floorA);
    EXPECT_EQ(copies().size(), 1u);
}

TEST_F(Control, ASecondPressBeforeTheReleaseIsRefusedEvenWhenAttacksAreAllowed) {
    ready();
    press(floorA);
    hold(floorA);
    EXPECT_TRUE(ctl->touchingScreen());
    manager->setCanAttack(true);
    press(floorB);
    EXPECT_EQ(copies().size(), 1u);
    EXPECT_EQ(held()->received, 0);
    EXPECT_NEAR(glm::distance(held()->transform().position(), floorA), 0.0f, 1e-3f);
}

TEST_F(Control, DraggingOffTheFloorLeavesTheWeaponAtTheLastFloorPoint) {
    ready();
    press(floorA);
    hold(floorB);
    EXPECT_NEAR(glm::distance(held()->transform().position(), floorB), 0.0f, 1e-3f);
    hold(crateTop);
    EXPECT_NEAR(glm::distance(held()->transform().position(), floorB), 0.0f, 1e-3f)
        << "the crate is no floor";
    pointerAtPixel({640, 2});
    ctl->OnMouseButton();
    EXPECT_NEAR(glm::distance(held()->transform().position(), floorB), 0.0f, 1e-3f) << "empty space";
}

TEST_F(Control, AReleaseOffTheFloorKeepsTheWeaponHeldUntilTheNextPress) {
    ready();
    press(floorA);
    hold(floorA);
    MouseUpLog* first = held();
    release(crateTop);
    EXPECT_EQ(first->received, 0);
    EXPECT_EQ(held(), first);
    EXPECT_TRUE(manager->CanAttack()) << "presses are allowed again";

    ctl->objNum = 1;
    press(floorB);
    EXPECT_EQ(first->received, 1) << "let go just before the new weapon comes";
    ASSERT_EQ(copies().size(), 2u);
    MouseUpLog* second = held();
    ASSERT_NE(second, first);
    EXPECT_EQ(second->gameObject().name(), "weaponB");
    release(floorB);
    EXPECT_EQ(second->received, 1);
    EXPECT_EQ(first->received, 1);
}

TEST_F(Control, AHeldWeaponThatDestroyedItselfCountsAsGone) {
    ready();
    press(floorA);
    releaseIntoTheSky();
    ASSERT_NE(held(), nullptr);
    engine.destroyImmediate(&held()->gameObject());
    EXPECT_EQ(ctl->heldWeapon(), nullptr);
    press(floorB);
    ASSERT_EQ(copies().size(), 1u);
    EXPECT_NEAR(glm::distance(held()->transform().position(), floorB), 0.0f, 1e-3f);
}

TEST_F(Control, PlacingAGunPreparesThePoolWithItsProjectileAndTheCopyFiresFromIt) {
    GameObject* shot = bulletTemplate(5);
    GameObject* gunRoot = gunTemplate(shot, 0.2f);
    useWeapons({gunRoot});
    ready();
    press(floorA);
    EXPECT_EQ(pool->GetProjectileToPool(), shot);
    EXPECT_EQ(pool->ProjectilePool.size(), 10u);
    EXPECT_EQ(gunRoot->getComponent<game::gun>()->Pooler.get(), pool) << "written into the template";
    steps(2);
    EXPECT_EQ(activeCopies(), 1);
    release(floorB); // beside the gun: its own collider would take a ray aimed at its foot
    seconds(0.5);
    EXPECT_EQ(activeCopies(), 1) << "the released gun fires no more";
}

// Stand-ins for the knife (a weapon pooled itself) and the tank marker (a weapon handed the pool on
// its template), registered as those kinds for the length of a test.
class TestKnife final : public Component {
    ENGINE_COMPONENT(TestKnife)
public:
    int starts = 0;
    void fields(FieldVisitor& v) override { v("starts", starts); }
};

class TestMarker final : public Component {
    ENGINE_COMPONENT(TestMarker)
public:
    Ref<game::ObjectsPooler> Pooler;
    void fields(FieldVisitor& v) override { v("Pooler", Pooler); }
};

TEST_F(Control, AKnifeIsTakenFromThePoolPlacedAndStartedAndReusedOnTheNextThrow) {
    auto firing = game::pooled_kinds::addFiringWeapon(
        [](GameObject& w, game::ObjectsPooler&) -> std::optional<GameObject*> {
            if (!w.getComponent<TestKnife>()) return std::nullopt;
            return &w;
        });
    auto self = game::pooled_kinds::addSelfPooledWeapon(
        {[](const GameObject& w) { return w.getComponent<TestKnife>() != nullptr; },
         [](GameObject& copy) { ++copy.getComponent<TestKnife>()->starts; }});
    GameObject* knife = engine.createTemplateRoot("knife");
    knife->addComponent<TestKnife>();
    knife->addComponent<MouseUpLog>();
    GameObject* shot = bulletTemplate(5);
    GameObject* gunRoot = gunTemplate(shot, 0.2f);
    useWeapons({knife, gunRoot});
    ready();

    press(floorA);
    EXPECT_EQ(pool->GetProjectileToPool(), knife) << "the knife is the standard template";
    ASSERT_EQ(pool->ProjectilePool.size(), 10u);
    GameObject* first = pool->ProjectilePool[0].get();
    EXPECT_EQ(ctl->heldWeapon(), &first->transform());
    EXPECT_TRUE(first->activeSelf());
    EXPECT_NEAR(glm::distance(first->transform().position(), floorA), 0.0f, 1e-3f);
    EXPECT_EQ(first->getComponent<TestKnife>()->starts, 1);
    release(floorB);
    EXPECT_EQ(first->getComponent<MouseUpLog>()->received, 1);

    // Put back as the knife's own return would do, then thrown again: the same pool, a pooled copy.
    first->setActive(false);
    first->transform().setPosition({0, 0, 0});
    press(floorA);
    EXPECT_EQ(pool->ProjectilePool.size(), 10u) << "the pool was kept";
    EXPECT_EQ(ctl->heldWeapon()->gameObject().getComponent<TestKnife>()->starts, 2);
    release(floorB);

    // A gun after the knife switches the standard pool to the gun's projectile.
    ctl->objNum = 1;
    press(floorA);
    EXPECT_EQ(pool->GetProjectileToPool(), shot);
    EXPECT_EQ(pool->ProjectilePool.size(), 10u);
    release(floorB);
}

TEST_F(Control, AKnifeWithNoPooledCopyIsCreatedFromItsTemplate) {
    auto self = game::pooled_kinds::addSelfPooledWeapon(
        {[](const GameObject& w) { return w.getComponent<TestKnife>() != nullptr; },
         [](GameObject& copy) { ++copy.getComponent<TestKnife>()->starts; }});
    // Not a firing kind, so the pool stays empty and yields nothing.
    GameObject* knife = engine.createTemplateRoot("knife");
    knife->addComponent<TestKnife>();
    useWeapons({knife});
    ready();
    press(floorA);
    ASSERT_NE(ctl->heldWeapon(), nullptr);
    EXPECT_NE(&ctl->heldWeapon()->gameObject(), knife);
    EXPECT_EQ(ctl->heldWeapon()->gameObject().getComponent<TestKnife>()->starts, 0)
        << "a new copy starts itself";
    EXPECT_TRUE(pool->ProjectilePool.empty());
}

TEST_F(Control, TheTankMarkerGetsThePoolOnItsTemplateAndLeavesTheStandardPoolAlone) {
    auto handOver = game::pooled_kinds::addPoolOnTemplateWeapon([](GameObject& w, game::ObjectsPooler& p) {
        auto* m = w.getComponent<TestMarker>();
        if (!m) return false;
        m->Pooler = &p;
        return true;
    });
    GameObject* shot = bulletTemplate(5);
    GameObject* gunRoot = gunTemplate(shot, 0.2f);
    GameObject* marker = engine.createTemplateRoot("marker");
    marker->addComponent<TestMarker>();
    useWeapons({gunRoot, marker});
    ready();
    press(floorA);
    release(floorB);
    ASSERT_EQ(pool->GetProjectileToPool(), shot);
    ctl->objNum = 1;
    press(floorB); // the dropped gun lies at floorA and would take the ray
    EXPECT_EQ(marker->getComponent<TestMarker>()->Pooler.get(), pool) << "written into the template";
    EXPECT_EQ(ctl->heldWeapon()->gameObject().getComponent<TestMarker>()->Pooler.get(), pool)
        << "and the copy";
    EXPECT_EQ(pool->GetProjectileToPool(), shot) << "the standard pool is not started for the marker";
}

} // namespace
} // namespace weapon_range

// The breakable object on real Bullet physics: what breaks it (speed strictly above its strength, damage
// that wears its health to zero, a press when allowed), what a break does to its look, its collider, its
// body and its chunks, and how the recorded child poses put a broken object back together.
#include "support/weapon_range.h"

#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "game/weapons/damage.h"
#include "game/weapons/destruction.h"

namespace weapon_range {
namespace {

class Breakable : public Range {
protected:
    GameObject* root = nullptr;
    game::destruction* breakable = nullptr;
    GameObject* intact = nullptr;
    GameObject* effect = nullptr;
    std::vector<GameObject*> chunks;

    // A box standing on the floor: its look, one intact part, an effect child and two chunks that sit
    // left and right of its centre, each facing it.
    void build(bool rootBody = true) {
        root = engine.createObject("Box");
        root->transform().setPosition({0, 0.2f, 0});
        root->addComponent<MeshRenderer>();
        root->addComponent<BoxCollider>()->size = glm::vec3(0.4f);
        if (rootBody) root->addComponent<Rigidbody>();
        intact = engine.createObject("intact", root);
        for (float x : {-0.1f, 0.1f}) {
            GameObject* chunk = engine.createObject("chunk", root);
            chunk->transform().setLocalPosition({x, 0, 0});
            chunk->transform().setLocalRotation(engine::lookRotation(glm::vec3(x > 0 ? -1 : 1, 0, 0)));
            auto* body = chunk->addComponent<Rigidbody>();
            body->mass = 0.1f;
            body->useGravity = false;
            chunk->addComponent<SphereCollider>()->radius = 0.05f;
            chunk->setActive(false);
            chunks.push_back(chunk);
        }
        effect = engine.createObject("effect", root);
        effect->setActive(false);
        breakable = root->addComponent<game::destruction>();
        breakable->HidingObjs = {intact};
        breakable->Chunks = {chunks[0], chunks[1]};
        breakable->FX = effect;
        breakable->ExplosionForce = 6;
        breakable->ChunksRotation = 0.001f;
    }

    bool broken() const { return !intact->activeSelf(); }

    engine::Collision hitBy(GameObject* other, float speed) {
        engine::Collision c;
        c.gameObject = other;
        c.transform = other ? &other->transform() : nullptr;
        c.relativeVelocity = {0, 0, -speed};
        return c;
    }
};

TEST_F(Breakable, BreaksOnlyOnASpeedAboveItsStrengthOrOnDamageThatWearsItsHealthToZero) {
    struct Case {
        const char* what;
        int damage; // 0: the other side carries no damage
        float speed;
        int healthBefore;
        bool breaks;
        int healthAfter;
    };
    const Case cases[] = {
        {"a speed equal to the strength", 0, 5.0f, 100, false, 100},
        {"a speed just above the strength", 0, 5.01f, 100, true, 100},
        {"damage that leaves health above 0, however fast", 30, 50.0f, 100, false, 70},
        {"damage that leaves health at exactly 0, however slow", 40, 0.0f, 40, true, 0},
        {"damage past the remaining health", 70, 1.0f, 40, true, -30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build();
        begin();
        breakable->Health = c.healthBefore;
        GameObject* other = engine.createObject("other");
        if (c.damage) other->addComponent<game::damage>()->value = c.damage;
        breakable->onCollisionEnter(hitBy(other, c.speed));
        EXPECT_EQ(broken(), c.breaks);
        EXPECT_EQ(breakable->Health, c.healthAfter);
        engine.destroyImmediate(root);
        engine.destroyImmediate(other);
        chunks.clear();
    }
}

TEST_F(Breakable, ABreakHidesTheIntactLookFreezesTheBodyAndThrowsTheChunksOutward) {
    build();
    begin();
    ASSERT_TRUE(intact->activeSelf());
    breakable->Crushing();
    EXPECT_FALSE(intact->activeSelf());
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_FALSE(root->getComponent<MeshRenderer>()->enabled());
    EXPECT_FALSE(root->getComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(root->getComponent<Rigidbody>()->isKinematic);
    steps(1);
    // Each chunk is pushed along its own back, away from the centre it faces.
    ASSERT_TRUE(chunks[0]->activeSelf() && chunks[1]->activeSelf());
    EXPECT_LT(chunks[0]->getComponent<Rigidbody>()->velocity().x, -0.5f);
    EXPECT_GT(chunks[1]->getComponent<Rigidbody>()->velocity().x, 0.5f);
}

TEST_F(Breakable, WithoutABodyOfItsOwnTheFirstBodyAmongItsChildrenIsFrozen) {
    build(false);
    begin();
    breakable->Crushing();
    EXPECT_TRUE(chunks[0]->getComponent<Rigidbody>()->isKinematic);
    EXPECT_FALSE(chunks[1]->getComponent<Rigidbody>()->isKinematic);
}

TEST_F(Breakable, APressBreaksItOnceAndOnlyWhenBreakByClickIsSet) {
    build();
    begin();
    breakable->onMouseDown();
    EXPECT_FALSE(broken()) << "BreakByClick is off";
    breakable->BreakByClick = true;
    breakable->onMouseDown();
    EXPECT_TRUE(broken());
    EXPECT_FALSE(breakable->BreakByClick);
}

// The record is taken at the first start only: later starts restore health and the intact parts but
// never record again, so the pieces always go back to where they were first.
TEST_F(Breakable, ARestorePutsThePiecesWithBodiesBackWhereTheFirstStartFoundThem) {
    build();
    breakable->Health = 12;
    const glm::vec3 first = chunks[1]->transform().localPosition();
    const glm::vec3 effectAt{0, 0.3f, 0};
    effect->transform().setLocalPosition(effectAt);
    begin();
    EXPECT_EQ(breakable->Health, 100);

    breakable->Crushing();
    seconds(0.5);
    ASSERT_GT(glm::length(chunks[1]->transform().localPosition() - first), 0.05f) << "the chunk flew";
    effect->transform().setLocalPosition({1, 1, 1});
    breakable->start(); // a second start does not record the scattered pose
    breakable->RestoreTransofrmsOfChildObjects();
    EXPECT_TRUE(intact->activeSelf());
    for (int i = 0; i < 2; ++i) {
        const glm::vec3 at = chunks[size_t(i)]->transform().localPosition();
        EXPECT_NEAR(at.x, i ? 0.1f : -0.1f, 1e-5f);
        EXPECT_NEAR(glm::length(at - glm::vec3(at.x, 0, 0)), 0.0f, 1e-5f);
        EXPECT_EQ(chunks[size_t(i)]->getComponent<Rigidbody>()->velocity(), glm::vec3(0));
    }
    EXPECT_EQ(effect->transform().localPosition(), glm::vec3(1, 1, 1)) << "a child without a body stays";
}

TEST_F(Breakable, ARestoreWithMoreChildrenThanRecordedRestoresTheRecordedOnesAndWarnsOnce) {
    build();
    breakable->RestoreTransofrmsOfChildObjects(); // nothing recorded yet: nothing to do
    begin();
    breakable->Crushing();
    seconds(0.5);
    GameObject* late = engine.createObject("late piece", root);
    late->addComponent<Rigidbody>()->useGravity = false;
    late->transform().setLocalPosition({0, 2, 0});
    engine::log::Capture capture;
    breakable->RestoreTransofrmsOfChildObjects();
    int warnings = 0;
    for (const std::string& line : capture.lines)
        warnings += line.rfind("warning: ", 0) == 0;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(capture.contains("'Box' has 5 children but 4 recorded poses"));
    EXPECT_NEAR(chunks[0]->transform().localPosition().x, -0.1f, 1e-5f);
    EXPECT_EQ(late->transform().localPosition(), glm::vec3(0, 2, 0));
}

} // namespace
} // namespace weapon_range

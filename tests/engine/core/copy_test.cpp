// What a copy takes from its original: the settings, never the run-time state (a body's motion, the
// sound a source plays), and references remapped through the field list, with a loud report for one
// that the field list forgot.
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/bullet/bullet_physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

constexpr double kDt = 1.0 / 60.0;

// A gun that declares its fire point but keeps a second handle to it that fields() leaves out.
class ForgetfulGun final : public Component {
    ENGINE_COMPONENT(ForgetfulGun)
public:
    Ref<GameObject> firePoint;
    Ref<Transform> undeclaredMuzzle;
    void fields(FieldVisitor& v) override { v("firePoint", firePoint); }
};

struct Copies : ::testing::Test {
    Engine engine;
    void SetUp() override { engine.setFixedDeltaTime(kDt); }
};

TEST_F(Copies, ASceneObjectInMotionAndPlayingIsCopiedWithItsSettingsOnly) {
    BulletPhysicsWorld::install(engine);
    GameObject* ball = engine.createObject("ball");
    ball->addComponent<SphereCollider>()->radius = 0.25f;
    auto* body = ball->addComponent<Rigidbody>();
    body->mass = 3.0f;
    body->useGravity = false;
    body->drag = 0.0f;
    body->setVelocity({4, 0, 0});
    auto clip = std::make_shared<AudioClip>();
    clip->samples.assign(44100, 0.0f); // one second
    auto* source = ball->addComponent<AudioSource>();
    source->clip = clip;
    source->volume = 0.5f;
    engine.frame(kDt);
    source->play();
    ASSERT_TRUE(body->inWorld());
    ASSERT_NEAR(body->velocity().x, 4.0f, 1e-3f);
    ASSERT_TRUE(source->isPlaying());
    body->setVelocity({4, 0, 0}); // a push still pending for the next step

    GameObject* copy = engine.instantiate(*ball, {0, 5, 0}, glm::quat(1, 0, 0, 0));
    auto* copyBody = copy->getComponent<Rigidbody>();
    auto* copySource = copy->getComponent<AudioSource>();
    EXPECT_FLOAT_EQ(copyBody->mass, 3.0f);
    EXPECT_FALSE(copyBody->useGravity);
    EXPECT_EQ(copyBody->velocity(), glm::vec3(0.0f)) << "a copy starts at rest";
    EXPECT_EQ(copySource->clip, clip);
    EXPECT_FLOAT_EQ(copySource->volume, 0.5f);
    EXPECT_FALSE(copySource->isPlaying()) << "a copy plays nothing of its original's";

    engine.frame(kDt);
    EXPECT_TRUE(copyBody->inWorld()) << "it joins the world as a body of its own";
    EXPECT_NEAR(copyBody->velocity().x, 0.0f, 1e-4f) << "and not with its original's pending push";
    EXPECT_NEAR(body->velocity().x, 4.0f, 1e-3f);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(Copies, ARefLeftOutOfTheFieldListIsReportedByName) {
#if !ENGINE_COPY_CHECK
    GTEST_SKIP() << "the copy check is built into builds with assertions (Debug, the sanitizer build)";
#else
    GameObject* tpl = engine.createTemplateRoot("gun");
    GameObject* muzzle = engine.createObject("firePoint", tpl);
    auto* gun = tpl->addComponent<ForgetfulGun>();
    gun->firePoint = muzzle;
    gun->undeclaredMuzzle = &muzzle->transform();

    log::Capture capture;
    GameObject* copy = engine.instantiate(*tpl);
    auto* copied = copy->getComponent<ForgetfulGun>();
    EXPECT_EQ(copied->firePoint.get(), copy->findChild("firePoint")) << "the declared one is remapped";
    EXPECT_EQ(copied->undeclaredMuzzle.get(), &muzzle->transform()) << "the stray one is what is reported";
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_TRUE(capture.contains("ForgetfulGun on 'gun'")) << capture.lines[0];
    EXPECT_TRUE(capture.contains("Transform on gun/firePoint")) << capture.lines[0];

    // Declared or pointing outside the copied hierarchy, nothing is reported.
    GameObject* outside = engine.createObject("outside");
    gun->undeclaredMuzzle = &outside->transform();
    capture.lines.clear();
    engine.instantiate(*tpl);
    EXPECT_TRUE(capture.lines.empty()) << capture.lines[0];
#endif
}

} // namespace

// Fast small bodies (projectiles) against walls thinner than they are: swept, they stop at the wall
// at any speed and angle, also when the solver has just turned them (a ball rolling into a wall, one
// that bounced off the floor a step before), and a projectile in free flight is swept once a step.
#include "support/physics_test_scene.h"

namespace physics_test {
namespace {

using ContinuousTest = PhysicsScene;

struct Shot {
    const char* name;
    glm::vec3 from;
    glm::vec3 velocity;
};

TEST_F(ContinuousTest, ProjectilesStopAtAWallThinnerThanThemselves) {
    floor();
    // Each shot has a lane of its own, 2 m apart, and a 2 cm wall across it at x = 3.
    const Shot shots[] = {
        {"level at 30 m/s", {0, 0.6f, 0}, {30, 0, 0}},
        {"level at 90 m/s", {0, 0.6f, 0}, {90, 0, 0}},
        {"at 40 degrees", {0, 0.6f, -2.5f}, {30 * 0.77f, 0, 30 * 0.64f}},
        {"rolling along the floor", {0, 0.04f, 0}, {25, 0, 0}},
        {"bouncing off the floor just before the wall", {2.0f, 0.3f, 0}, {20, -12, 0}},
        {"falling steeply past the wall's face", {2.9f, 1.6f, 0}, {4, -40, 0}},
    };
    const float lane = 2.0f;
    std::vector<Rigidbody*> balls;
    std::vector<ContactRecorder*> walls;
    for (size_t i = 0; i < std::size(shots); ++i) {
        const float z = lane * float(i) * 2.0f;
        BoxCollider* wall = staticBox("Wall", {3.0f, 1.0f, z}, {0.02f, 2.0f, 1.8f});
        walls.push_back(wall->gameObject().addComponent<ContactRecorder>());
        Rigidbody* ball = sphere("Ball", shots[i].from + glm::vec3(0, 0, z), 0.04f, 0.05f);
        ball->continuous = true;
        ball->setVelocity(shots[i].velocity);
        balls.push_back(ball);
    }
    steps(40);
    for (size_t i = 0; i < std::size(shots); ++i) {
        SCOPED_TRACE(shots[i].name);
        EXPECT_LT(balls[i]->transform().position().x, 3.0f - 0.01f) << "on the near side of the wall";
        EXPECT_FALSE(walls[i]->collisions.empty()) << "the wall was hit";
    }
}

TEST_F(ContinuousTest, AProjectileInFreeFlightIsSweptOnceAStep) {
    Rigidbody* ball = sphere("Ball", {0, 10, 0}, 0.04f, 0.05f);
    ball->continuous = true;
    ball->setVelocity({30, 5, 0});
    steps(20);
    BulletPhysicsWorld::SweepCounts flight = world->sweepCounts();
    EXPECT_EQ(flight.made, 0) << "nothing on its way, and only gravity bends its path";
    EXPECT_GE(flight.skipped, 19);

    // Sent at a wall: the step that meets it is swept after the solver too.
    const float wallX = ball->transform().position().x + 1.5f;
    staticBox("Wall", {wallX, ball->transform().position().y, 0}, {0.02f, 2, 2});
    steps(10);
    EXPECT_GT(world->sweepCounts().made, flight.made);
    EXPECT_LT(ball->transform().position().x, wallX - 0.01f);
}

} // namespace
} // namespace physics_test

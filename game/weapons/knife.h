// knife: a thrown weapon that is its own projectile. The pointer control places a pooled copy on the
// floor and runs its start routine; while held it turns toward one of the dummy's aim points, and the
// message "mouseUp" throws it. Its first body hit of a throw pays the coins and leaves it stuck in the
// body part; whatever it touches first, the pool takes it back two seconds after that first contact.
// An animator in its hierarchy (the spin) runs only while it flies: from the throw to its first contact.
#pragma once

#include "engine/core/component.h"

#include <vector>

namespace engine {
class Animator;
class GameObject;
} // namespace engine

namespace game {

class ObjectsPooler;
class gameManage;

class knife final : public engine::Component {
    ENGINE_COMPONENT(knife)
public:
    template <class T> using Ref = engine::Ref<T>;

    // How long after its first contact a thrown knife goes back to the pool.
    static constexpr float returnDelay = 2.0f;

    float forceCount = 0;
    int scoreAtk = 10;
    bool mouseUpDO = false;
    Ref<engine::GameObject> fxHit;
    bool hitDO = false;
    Ref<gameManage> GameManager;

    void fields(engine::FieldVisitor& v) override;
    static void bindMethods(engine::MethodTable& t);

    void awake() override;
    // Public: the pointer control runs it on every placed copy, besides the engine's own first call.
    void start() override;
    void fixedUpdate() override;
    void mouseUp();
    void onCollisionEnter(const engine::Collision& collision) override;

    // The pool on the battle manager's object, which takes the knife back.
    ObjectsPooler* pooler() const;

private:
    engine::Animator* spin() const;

    std::vector<Ref<engine::GameObject>> playerPoint;
    int playerPointNum = 0;
};

} // namespace game

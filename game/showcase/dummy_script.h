// DummyScript: the hat showcase's posing dummy. It wears one hat on its head (from the first variant
// list), shows the same hat's three variants, a little smaller, on three display points beside it,
// steps through the hats, swaps the worn hat for another variant, changes pose through its animator's
// "pose1".."pose8" booleans and turns round while a rotation button is held.
//
// Hat n is entry n of each variant list. The hat number stops at the last hat the lists hold (49 at
// most); a list shorter than the others shows nothing for the hats it lacks.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/runtime_state.h"

#include <vector>

namespace engine {
class Animator;
class GameObject;
class Transform;
} // namespace engine

namespace game {

class DummyScript final : public engine::Component {
    ENGINE_COMPONENT(DummyScript)
public:
    static constexpr int kPoses = 8;
    static constexpr int kRandomPoses = 6; // poses 7 and 8 come only one by one
    static constexpr int kLastHat = 49;

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::GameObject> targetHat;
    std::vector<engine::Ref<engine::GameObject>> hatsV1;
    std::vector<engine::Ref<engine::GameObject>> hatsV2;
    std::vector<engine::Ref<engine::GameObject>> hatsV3;
    engine::Ref<engine::GameObject> v1Target;
    engine::Ref<engine::GameObject> v2Target;
    engine::Ref<engine::GameObject> v3Target;
    engine::Ref<engine::GameObject> hat; // the hat on the dummy's head

    static void bindMethods(engine::MethodTable& t);
    void fields(engine::FieldVisitor& v) override;
    void start() override;

    void putHat(int n);
    void nextHat();
    void previewsHat();
    void switchHat(int Vhat);
    void cambiarPose();
    void randomPose();
    void rotateDummy(int direction);

    int currentPose() const { return numPose; }
    int currentHat() const { return numHat; }
    engine::GameObject* variantCopy(int variant) const; // 1 to 3; none when that copy is missing

private:
    // The highest hat number any list holds, and never above kLastHat; 0 when all lists are empty.
    int lastHat() const;
    const std::vector<engine::Ref<engine::GameObject>>& variantList(int variant) const;
    // A copy of entry n of the list at `point`, attached to it; none when the list or the point lacks it.
    engine::GameObject* placeCopy(const std::vector<engine::Ref<engine::GameObject>>& list, int n,
                                  engine::GameObject* point);
    void showPose();

    int numPose = 1;
    int prePose = 1;
    int maxList = 0;
    int numHat = 0;
    engine::Ref<engine::GameObject> hatEx1;
    engine::Ref<engine::GameObject> hatEx2;
    engine::Ref<engine::GameObject> hatEx3;
    // The dummy's own transform, which lives as long as this component; a copy takes its own at start.
    engine::RuntimeState<engine::Transform*> tran{nullptr};
};

} // namespace game

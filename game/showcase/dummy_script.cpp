/*
 * Keeps up to four hat copies matched to one hat number: the worn one and three on display points.
 * putHat destroys the old copies and builds the new ones, while switchHat replaces only the worn
 * copy. Poses run apart from hats: a method sets numPose, then showPose writes it to the animator.
 */
#include "game/showcase/dummy_script.h"

#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"

#include <algorithm>
#include <string>

namespace game {

using namespace engine;

void DummyScript::bindMethods(MethodTable& t) {
    t.bind("nextHat", &DummyScript::nextHat);
    t.bind("previewsHat", &DummyScript::previewsHat);
    t.bind("switchHat", &DummyScript::switchHat);
    t.bind("cambiarPose", &DummyScript::cambiarPose);
    t.bind("randomPose", &DummyScript::randomPose);
}

void DummyScript::fields(FieldVisitor& v) {
    v("anim", anim);
    v("targetHat", targetHat);
    v("hatsV1", hatsV1);
    v("hatsV2", hatsV2);
    v("hatsV3", hatsV3);
    v("numPose", numPose);
    v("prePose", prePose);
    v("maxList", maxList);
    v("numHat", numHat);
    v("v1Target", v1Target);
    v("v2Target", v2Target);
    v("v3Target", v3Target);
    v("hat", hat);
    v("hatEx1", hatEx1);
    v("hatEx2", hatEx2);
    v("hatEx3", hatEx3);
}

void DummyScript::start() {
    // Counts the first list only; stepping takes its limit from lastHat, which looks at all three.
    maxList = int(hatsV1.size());
    putHat(0);
    tran = &transform();
}

// Any number but 2 and 3 gives the first list, so callers check the range themselves where that
// matters.
const std::vector<Ref<GameObject>>& DummyScript::variantList(int variant) const {
    return variant == 2 ? hatsV2 : variant == 3 ? hatsV3 : hatsV1;
}

GameObject* DummyScript::variantCopy(int variant) const {
    return variant == 1 ? hatEx1.get() : variant == 2 ? hatEx2.get() : variant == 3 ? hatEx3.get() : nullptr;
}

// Goes by the longest list: sizes 12, 10 and 12 give 11, and 60 entries give 49. Without the
// separate empty case the result would be -1.
int DummyScript::lastHat() const {
    const size_t longest = std::max({hatsV1.size(), hatsV2.size(), hatsV3.size()});
    return longest == 0 ? 0 : std::min(kLastHat, int(longest) - 1);
}

GameObject* DummyScript::placeCopy(const std::vector<Ref<GameObject>>& list, int n, GameObject* point) {
    // The lists may differ in length, so n is checked against the one passed in.
    if (!point || n < 0 || n >= int(list.size())) return nullptr;
    const GameObject* original = list[size_t(n)].get();
    if (!original) return nullptr;
    const Transform& at = point->transform();
    return engine().instantiate(*original, at.position(), at.rotation(), point);
}

void DummyScript::putHat(int n) {
    // Every copy that exists goes, not only while a hat is worn: a hat missing from the first list
    // must not leave the last hat's variants standing.
    for (Ref<GameObject>* old : {&hat, &hatEx1, &hatEx2, &hatEx3})
        if (GameObject* o = old->get()) engine().destroy(o);
    // Assigned even when there is no copy, so `hat` does not keep pointing at the one just
    // destroyed.
    hat = placeCopy(hatsV1, n, targetHat.get());
    GameObject* points[] = {v1Target.get(), v2Target.get(), v3Target.get()};
    Ref<GameObject>* copies[] = {&hatEx1, &hatEx2, &hatEx3};
    for (int variant = 1; variant <= 3; ++variant) {
        GameObject* copy = placeCopy(variantList(variant), n, points[variant - 1]);
        *copies[variant - 1] = copy;
        // Takes 0.2 off each axis rather than a fifth of the size: a scale of 1 becomes 0.8, and 2
        // becomes 1.8.
        if (copy) copy->transform().setLocalScale(copy->transform().localScale() - glm::vec3(0.2f));
    }
}

// At the last hat the number stays, yet putHat still runs, so a variant put on by switchHat gives
// way to the first list's hat.
void DummyScript::nextHat() {
    if (numHat < lastHat()) ++numHat;
    putHat(numHat);
}

void DummyScript::previewsHat() {
    if (numHat >= 1) --numHat;
    putHat(numHat);
}

void DummyScript::switchHat(int Vhat) {
    if (GameObject* o = hat.get()) engine().destroy(o);
    hat = nullptr;
    // Numbers outside 1 to 3 leave the head bare; unchecked, variantList would hand them the first
    // list.
    if (Vhat >= 1 && Vhat <= 3) hat = placeCopy(variantList(Vhat), numHat, targetHat.get());
}

void DummyScript::cambiarPose() {
    ++numPose;
    // Pose 8 steps to 9, which wraps to 1.
    if (numPose == kPoses + 1) numPose = 1;
    showPose();
}

void DummyScript::randomPose() {
    // Draws until the pose differs from the last random one. prePose ignores cambiarPose, so a
    // pose reached that way can be drawn again.
    do {
        numPose = engine().random().range(1, kRandomPoses + 1);
    } while (numPose == prePose);
    prePose = numPose;
    showPose();
}

void DummyScript::showPose() {
    Animator* animator = anim.get();
    if (!animator) return;
    // Writes all eight booleans, so the previous pose is switched off as the new one goes on.
    for (int j = 1; j <= kPoses; ++j)
        animator->setBool("pose" + std::to_string(j), j == numPose);
}

void DummyScript::rotateDummy(int direction) {
    // tran is null until start has run; the component's own transform serves until then.
    Transform& t = tran.get() ? *tran.get() : transform();
    if (direction == 1) t.rotateAround({0, 1, 0}, 2.0f, Space::Self);
    if (direction == 2) t.rotateAround({0, 1, 0}, -2.0f, Space::Self);
}

} // namespace game

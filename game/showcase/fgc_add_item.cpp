/*
 * Copies each clothing template into the scene and hands its skinned meshes over to the
 * character's skeleton. AddNewItem works in two passes: the first finds the bones for all pieces
 * and changes nothing on the character, the second attaches the pieces. A failure between them
 * only has the copy to destroy.
 */
#include "game/showcase/fgc_add_item.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/skinned_mesh_renderer.h"

#include <string>
#include <vector>

namespace game {

using namespace engine;

void FGC_addItem::fields(FieldVisitor& v) {
    v("addItem1", addItem1);
    v("addItem2", addItem2);
}

void FGC_addItem::start() {
    // An empty field and a failed fitting both end here; for a failed one AddNewItem has already
    // logged the cause.
    if (!addItem1 || !AddNewItem(*addItem1)) log::info("FGC_addItem Script. No Item1 found.");
    if (!addItem2 || !AddNewItem(*addItem2)) log::info("FGC_addItem Script. No Item2 found.");
}

bool FGC_addItem::AddNewItem(const GameObject& item) {
    auto* skin = gameObject().getComponentInChildren<SkinnedMeshRenderer>(true);
    if (!skin) {
        log::warning("FGC_addItem: '" + gameObject().name() + "' has no skinned mesh to dress.");
        return false;
    }
    GameObject* copy = engine().instantiate(item, transform().position(), transform().rotation());
    std::vector<SkinnedMeshRenderer*> pieces = copy->getComponentsInChildren<SkinnedMeshRenderer>(true);

    // Every piece's bones first: a garment goes on whole or not at all.
    std::vector<std::vector<Ref<Transform>>> bones(pieces.size());
    // Holds the first bone name not found, for the warning; empty means every name was matched.
    std::string missing;
    for (size_t p = 0; p < pieces.size(); ++p) {
        const SkinnedMeshRenderer& piece = *pieces[p];
        if (!piece.mesh || piece.mesh->boneNames.empty()) {
            bones[p] = skin->bones; // skinned in the character's own bone order
            continue;
        }
        for (const std::string& name : piece.mesh->boneNames) {
            Transform* bone = skin->findBone(name);
            if (!bone && missing.empty()) missing = name;
            // Pushed in boneNames order, because the mesh refers to its bones by their place in
            // the list.
            bones[p].push_back(bone);
        }
    }
    if (pieces.empty() || !missing.empty()) {
        log::warning(pieces.empty()
                         ? "FGC_addItem: '" + item.name() + "' has no skinned mesh."
                         : "FGC_addItem: the skeleton of '" + gameObject().name() + "' has no bone '" +
                               missing + "' that '" + item.name() + "' needs.");
        engine().destroy(copy);
        return false;
    }
    bool rootMoved = false;
    for (size_t p = 0; p < pieces.size(); ++p) {
        SkinnedMeshRenderer& piece = *pieces[p];
        // The copy's root may itself carry a skinned mesh. It then sits under the character as a
        // piece of the garment, and destroying it below would take that piece away.
        rootMoved |= &piece.gameObject() == copy;
        piece.gameObject().setParent(&gameObject(), false);
        piece.rootBone = skin->rootBone;
        piece.bones = std::move(bones[p]);
    }
    // With the pieces moved out, the root is only an empty holder.
    if (!rootMoved) engine().destroy(copy);
    return true;
}

} // namespace game

// freeCoin: the free-coin buttons. Labels each button with the amount it grants and, on a press, adds
// that amount to the stored coins at once, refreshes the coin labels it knows and the coin count of
// the scene's manager (the menu's or the battle's, on the object tagged "gameManage"). No limit and no
// cooldown: every press grants again. The sum stops at the store's limit, never wrapping.
#pragma once

#include "engine/core/component.h"
#include "game/core/prefs_keys.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace game {

class freeCoin final : public engine::Component {
    ENGINE_COMPONENT(freeCoin)
public:
    template <class T> using Ref = engine::Ref<T>;

    std::vector<Ref<engine::Text>> coinText;
    std::string coinName = prefs_keys::coin;
    int freeCoinCount = 0;
    std::vector<Ref<engine::GameObject>> freeCoinBtn;
    std::vector<Ref<engine::Text>> freeCoinText;

    void fields(engine::FieldVisitor& v) override;
    static void bindMethods(engine::MethodTable& t);

    void start() override;

    void ShowRewardAD();
};

} // namespace game

/*
 * Grants a fixed number of coins per press. ShowRewardAD reads the stored total, adds to it and
 * writes it back, then copies the new total to the labels and to the scene manager, so that the
 * store stays the source of the figure.
 */
#include "game/services/free_coin.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/text.h"
#include "game/battle/game_manage.h"
#include "game/core/coin_sum.h"
#include "game/core/tags.h"
#include "game/menu/game_manage_char_select.h"

namespace game {

using namespace engine;

void freeCoin::fields(FieldVisitor& v) {
    v("coinText", coinText);
    v("coinName", coinName);
    v("freeCoinCount", freeCoinCount);
    v("freeCoinBtn", freeCoinBtn);
    v("freeCoinText", freeCoinText);
}

void freeCoin::bindMethods(MethodTable& t) {
    t.bind("ShowRewardAD", &freeCoin::ShowRewardAD);
}

void freeCoin::start() {
    // A button without a label of its own (fewer labels than buttons) is left as it is.
    for (size_t j = 0; j < freeCoinBtn.size() && j < freeCoinText.size(); ++j)
        if (freeCoinText[j]) freeCoinText[j]->text = "+" + std::to_string(freeCoinCount);
}

void freeCoin::ShowRewardAD() {
    PrefsStore& prefs = engine().prefs();
    // A missing key counts as 0, so a first grant of 50 stores 50.
    const int total = addCoins(prefs.getInt(coinName, 0), freeCoinCount);
    prefs.setInt(coinName, total);
    for (const Ref<Text>& label : coinText)
        if (label) label->text = std::to_string(total);

    // The manager keeps its own coinCount, which would otherwise still hold the total from before
    // the grant. Without a tagged object, the store and labels are already up to date.
    GameObject* manager = engine().findWithTag(tags::gameManage);
    if (!manager) return;
    // The menu's component is looked for first; the battle's is tried only if that one is absent.
    if (auto* menu = manager->getComponent<gameManage_charSelect>())
        menu->coinCount = total;
    else if (auto* battle = manager->getComponent<gameManage>())
        battle->coinCount = total;
}

} // namespace game

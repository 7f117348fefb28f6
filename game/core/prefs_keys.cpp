/*
 * Builds the numbered preference keys; changing a prefix would leave values saved under the old
 * key unread.
 */
#include "game/core/prefs_keys.h"

namespace game::prefs_keys {

std::string selectedItem(int type) {
    return "S_" + std::to_string(type);
}
// The underscore keeps pairs apart: 1 and 23 give "1_23", 12 and 3 give "12_3".
std::string ownedItem(int type, int item) {
    return std::to_string(type) + "_" + std::to_string(item);
}
std::string weaponUnlocked(int weapon) {
    return "atkObj" + std::to_string(weapon);
}
std::string partsItem(int index) {
    return "parts" + std::to_string(index);
}

} // namespace game::prefs_keys

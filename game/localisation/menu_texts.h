// The menu's whole vocabulary in the seven languages, by language index (German 0, French 1,
// Italian 2, English 3, Spanish 4, Portuguese 5, Russian 6): the 61 texts of changelanguage's TEXTY.
//
// Slots: 0..6 language names (always German, Italian, French, English, Spanish, Portuguese, Russian,
// which is not the index order), 7 and 8 the volume labels, 9 and 14 back, 10 play, 11 shop,
// 12 settings, 13 the not-enough-coins warning, 15 buy, 16..20 the accessory groups, 21 select,
// 22 the selection message, 23..35 the hat and mask sub-groups ("\n" where they break in two),
// 36..41 copies of 14, 14, 21, 21, 15, 15, 42..44 the rarity tiers in upper case, 45 info,
// 46 loots, 47 loot boxes, 48..56 the chance lines of the three boxes, 57 selection info,
// 58 the purchase message, 59 the loot message, 60 the owned label.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace engine {
class Culture;
}

namespace game::menu_texts {

inline constexpr int kLanguageCount = 7;
inline constexpr int kSlotCount = 61;

// The slots other menu code reads back at the moment it shows a message.
inline constexpr int kSelectSuccess = 22;
inline constexpr int kPurchaseSuccess = 58;
inline constexpr int kLootSuccess = 59;
inline constexpr int kOwned = 60;

// The 61 texts of one language, composed in slot order: the copies and the chance lines read what
// was just written to the slots before them, and the tier words are upper-cased by `culture`
// (so a Turkish device writes "BASİC"). A language outside 0..6 gives 61 empty texts.
std::array<std::string, kSlotCount> compose(int language, const engine::Culture& culture);

} // namespace game::menu_texts

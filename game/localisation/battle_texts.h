// The battle scene's own texts in the seven languages, by language index (German 0, French 1,
// Italian 2, English 3, Spanish 4, Portuguese 5, Russian 6): the selector's category names, the
// congratulation and the not-enough-coins warning (slots 0..6), and the auto-fire buttons' label.
#pragma once

#include <array>
#include <string_view>

namespace game::battle_texts {

inline constexpr int kLanguageCount = 7;
inline constexpr int kSlotCount = 7;
inline constexpr int kEnglish = 3;

// slots[language][slot]
extern const std::array<std::array<std::string_view, kSlotCount>, kLanguageCount> slots;
extern const std::array<std::string_view, kLanguageCount> autoFireLabel;

} // namespace game::battle_texts

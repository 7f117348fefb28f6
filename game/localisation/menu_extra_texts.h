// The menu's texts beyond changelanguage's 61 slots, in the seven languages (by language index:
// German 0, French 1, Italian 2, English 3, Spanish 4, Portuguese 5, Russian 6): the rating window,
// the maintenance buttons, the reduced-motion and interface-size settings, the shop's parts catalogue, the
// loot view's hint and the screenshot note. A LocalisedLabel shows one of them and follows the language;
// other code asks for a text by its key.
#pragma once

#include <span>
#include <string_view>

namespace engine {
class PrefsStore;
}

namespace game::menu_extra_texts {

// The keys, as scene code and LocalisedLabel fields name them.
inline constexpr std::string_view kRateUs = "RateUs";             // the rating window's title and its button
inline constexpr std::string_view kRateQuestion = "RateQuestion"; // the rating window's question
inline constexpr std::string_view kRate = "Rate";
inline constexpr std::string_view kLater = "Later";
inline constexpr std::string_view kMoreMoney = "MoreMoney";         // "+100,000 coins"
inline constexpr std::string_view kResetProgress = "ResetProgress"; // "Reset progress"
inline constexpr std::string_view kReducedMotion = "ReducedMotion"; // the settings toggle's label
inline constexpr std::string_view kInterfaceSize = "InterfaceSize"; // the settings' UI scale row
inline constexpr std::string_view kSizeSmall = "SizeSmall";         // its three choices: "Small"
inline constexpr std::string_view kSizeNormal = "SizeNormal";       // "Normal"
inline constexpr std::string_view kSizeLarge = "SizeLarge";         // "Large"
inline constexpr std::string_view kGear = "Gear";                   // the shop's parts catalogue
inline constexpr std::string_view kTapToWear = "TapToWear";         // the loot view's hint
inline constexpr std::string_view kScreenshotSaved = "ScreenshotSaved";
inline constexpr std::string_view kScreenshotNotSaved = "ScreenshotNotSaved"; // followed by the reason
inline constexpr std::string_view kShowcase = "Showcase"; // the menu's way to the showcase scene
inline constexpr std::string_view kBack = "Back";         // the showcase's way back to the menu

// Every key of the table, in table order.
std::span<const std::string_view> keys();

// The text of `key` in `language`; English for a language outside 0..6; empty for an unknown key.
std::string_view text(std::string_view key, int language);

// The language these texts are shown in: the stored "lang", English while none is stored (the menu
// has not chosen from the device language yet) or when the stored value is no language.
int storedLanguage(const engine::PrefsStore& prefs);

// text(key, storedLanguage(prefs)).
std::string_view inStoredLanguage(std::string_view key, const engine::PrefsStore& prefs);

} // namespace game::menu_extra_texts

// Every key of the preference store that the game reads or writes, in one place. Keys that carry a
// number append its plain decimal form ("atkObj3", "S_12", "3_7").
#pragma once

#include <string>

namespace game::prefs_keys {

inline constexpr const char* coin = "coin";
inline constexpr const char* charNum = "charNum";
inline constexpr const char* Music = "Music";
inline constexpr const char* Effects = "Effects";
inline constexpr const char* lang = "lang";
inline constexpr const char* RateState = "RateState";
inline constexpr const char* CleanUpdated = "CleanUpdated";
// The settings' "Reduced motion": 1 on, anything else (0, the default when missing) off. The battle
// reads it when it starts; on, its camera never shakes.
inline constexpr const char* ReducedMotion = "ReducedMotion";
// The settings' interface size: 0 small, 1 normal, 2 large; missing or any other value reads as 1
// (ui_size.h). Applied when the game starts and at once when the player picks another.
inline constexpr const char* UiScale = "UiScale";

std::string selectedItem(int type);        // "S_" + type
std::string ownedItem(int type, int item); // type + "_" + item
std::string weaponUnlocked(int weapon);    // "atkObj" + weapon
std::string partsItem(int index);          // "parts" + index

} // namespace game::prefs_keys

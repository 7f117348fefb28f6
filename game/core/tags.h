// The tags that game code looks objects up by and the scenes put on them. One list, so a scene and
// the code that searches it cannot drift apart by a typo.
#pragma once

namespace game::tags {
inline constexpr const char* gameManage = "gameManage";
inline constexpr const char* MainCamera = "MainCamera";
inline constexpr const char* head = "head";
inline constexpr const char* playerPoint = "playerPoint";
inline constexpr const char* groud = "groud"; // the floor; the spelling is the scenes' own
inline constexpr const char* body = "body";
inline constexpr const char* coinPoint = "coinPoint";
inline constexpr const char* tankPoint = "tankPoint";
inline constexpr const char* btnAtkObj = "btnAtkObj";
inline constexpr const char* btnAutoFire = "btnAutoFire";
inline constexpr const char* Destructible = "Destructible";
inline constexpr const char* atkTank = "atkTank";
} // namespace game::tags

// The language the device is set to, as the English name a platform reports ("German", "Japanese"),
// which the game uses to pick its text table on first start.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Where it comes from, first hit wins: the override (--device-language), SDL's preferred locales,
// LC_ALL, LC_MESSAGES, LANG; "English" when none of them says anything. A language code that ICU
// cannot name gives "Unknown".
std::string systemLanguageName();

// Used verbatim by systemLanguageName() ("German"); an empty string removes the override.
void setSystemLanguageOverride(std::string name);

// "de" / "de_DE" / "pt-BR" -> "German" / "German" / "Portuguese"; "Unknown" for "" or a code ICU
// has no English name for.
std::string englishLanguageName(std::string_view localeName);

} // namespace engine

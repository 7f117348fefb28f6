// The language the device is set to, as the English name a platform reports ("German", "Japanese"),
// which the game uses to pick its text table on first start.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Where it comes from, first hit wins: the override (--device-language), the platform's preferred
// language (the desktop asks SDL), LC_ALL, LC_MESSAGES, LANG; "English" when none of them says
// anything. A language code that ICU cannot name gives "Unknown".
std::string systemLanguageName();

// Used verbatim by systemLanguageName() ("German"); an empty string removes the override.
void setSystemLanguageOverride(std::string name);

// The platform's first preferred language as a code ("de", "pt_BR"), nullopt when it says nothing.
// The program sets it (app/ hands in SDL's); nullptr leaves the locale variables alone.
using PreferredLanguageSource = std::optional<std::string> (*)();
void setPreferredLanguageSource(PreferredLanguageSource source);

// "de" / "de_DE" / "pt-BR" -> "German" / "German" / "Portuguese"; "Unknown" for "" or a code ICU
// has no English name for.
std::string englishLanguageName(std::string_view localeName);

} // namespace engine

/*
 * Finds the device's language code and has ICU turn it into an English name. The override and the
 * platform source are globals behind one mutex, which the setters and systemLanguageName() take.
 * An override is returned as it stands, without passing through ICU.
 */
#include "engine/platform/system_language.h"

#include "engine/platform/locale_environment.h"
#include "engine/text/icu_memory.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <mutex>
#include <optional>

namespace engine {

namespace {

std::mutex g_overrideMutex;
std::string g_override;
PreferredLanguageSource g_platformSource = nullptr;

} // namespace

void setPreferredLanguageSource(PreferredLanguageSource source) {
    std::lock_guard lock(g_overrideMutex);
    g_platformSource = source;
}

void setSystemLanguageOverride(std::string name) {
    std::lock_guard lock(g_overrideMutex);
    g_override = std::move(name);
}

// The code is cut at its first separator, so "pt-BR" is looked up as "pt"; without a separator
// find_first_of gives npos and the whole code is kept.
std::string englishLanguageName(std::string_view localeName) {
    std::optional<std::string> name = localeNameFromPosixValue(localeName);
    if (!name) return "Unknown";
    // Only the language subtag matters; ICU's parser takes either separator.
    std::string language = name->substr(0, name->find_first_of("_-"));
    icu_memory::install();
    icu::Locale locale(language.c_str());
    if (locale.isBogus() || locale.getLanguage()[0] == '\0') return "Unknown";
    icu::UnicodeString display;
    locale.getDisplayLanguage(icu::Locale::getEnglish(), display);
    std::string out;
    display.toUTF8String(out);
    // ICU echoes the code back when it has no name for it.
    if (out.empty() || out == locale.getLanguage()) return "Unknown";
    return out;
}

std::string systemLanguageName() {
    PreferredLanguageSource platform;
    {
        // The source pointer is copied out so that the platform is asked after the lock is
        // released; a source that calls a setter here would otherwise deadlock.
        std::lock_guard lock(g_overrideMutex);
        if (!g_override.empty()) return g_override;
        platform = g_platformSource;
    }
    if (std::optional<std::string> language = platform ? platform() : std::nullopt)
        return englishLanguageName(*language);
    if (std::optional<std::string> locale = localeNameFromEnvironment({"LC_ALL", "LC_MESSAGES", "LANG"}))
        return englishLanguageName(*locale);
    return "English";
}

} // namespace engine

// The device culture: how numbers are written (decimal and grouping separators) and how text is
// upper-cased, so a German player reads "1,99K" and a Turkish one sees "İ" for an upper-case "i".
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Culture {
public:
    // Accepts "de_DE", "de-DE", "fr", "sr_Latn_RS" and the like (an encoding such as ".UTF-8" or a
    // "@modifier" is ignored). A tag ICU has no data for logs one warning and gives en_US.
    static Culture fromTag(std::string_view tag);

    // The first of LC_ALL, LC_NUMERIC, LANG that names a culture ("C", "POSIX" and empty are
    // skipped); en_US when none does.
    static Culture fromEnvironment();

    // The process-wide device culture, fromEnvironment() until someone sets it. Set it at start-up
    // on the main thread; the reference stays valid but its contents change on setCurrent.
    static Culture& current();
    static void setCurrent(Culture culture);

    // Canonical ICU form with underscores: "de_DE", "fr", "en_US".
    const std::string& tag() const;

    // Formats with a .NET-style custom numeric pattern built from '0', '#', ',' and '.':
    //   "0.##"  at least one integer digit, at most two decimals, trailing zeros dropped
    //   "#,0"   integer with this culture's grouping ("1,234" / "1.234" / "1 234" with U+00A0)
    // A ',' among the integer digits switches grouping on, with the culture's own group sizes.
    // Ties round half away from zero, as .NET does: 0.125 -> "0.13", 2.5 with "#,0" -> "3".
    // An unsupported pattern logs one warning and is treated as "0.##".
    std::string format(double value, std::string_view pattern) const;
    // Builds the formatter of a pattern ahead of its first use (format does so on its first call):
    // a count that first needs another pattern mid-game then costs no more than any other.
    void prepare(std::string_view pattern) const;

    // Full Unicode upper case by this culture's rules (Turkish dotted i, German ß -> SS).
    // Malformed UTF-8 becomes U+FFFD rather than failing.
    std::string toUpper(std::string_view utf8) const;

    struct Impl;

private:
    explicit Culture(std::shared_ptr<Impl> impl);
    // Copies share the locale and the cache of compiled formatters; both are per culture.
    std::shared_ptr<Impl> impl_;
};

} // namespace engine

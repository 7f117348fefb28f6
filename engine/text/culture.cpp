#include "engine/text/culture.h"

#include "engine/core/log.h"
#include "engine/platform/locale_environment.h"
#include "engine/text/icu_memory.h"

#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace engine {

namespace {

constexpr const char* kFallbackTag = "en_US";
constexpr std::string_view kFallbackPattern = "0.##";

// What a .NET-style custom pattern asks for, in the terms ICU's number formatter understands.
struct PatternShape {
    bool grouping = false;
    int minIntegerDigits = 1;
    int minFractionDigits = 0;
    int maxFractionDigits = 0;
};

// Supports digit placeholders only: [#0,]+ optionally followed by '.' zeros then hashes. Literals,
// sections, percent and scaling commas are not used by the game, so they are refused loudly
// rather than half-supported.
std::optional<PatternShape> parsePattern(std::string_view pattern) {
    const size_t dot = pattern.find('.');
    const std::string_view integer = pattern.substr(0, dot);
    const std::string_view fraction =
        dot == std::string_view::npos ? std::string_view() : pattern.substr(dot + 1);

    PatternShape shape;
    int placeholders = 0;
    int sinceFirstZero = -1;
    bool pendingComma = false;
    for (char c : integer) {
        if (c == ',') {
            if (placeholders == 0) return std::nullopt;
            pendingComma = true;
            continue;
        }
        if (c != '#' && c != '0') return std::nullopt;
        if (pendingComma) shape.grouping = true;
        pendingComma = false;
        ++placeholders;
        if (c == '0' && sinceFirstZero < 0) sinceFirstZero = 0;
        if (sinceFirstZero >= 0) ++sinceFirstZero;
    }
    // A comma right before the point scales by 1000 in .NET; nobody here wants that.
    if (pendingComma) return std::nullopt;
    if (placeholders == 0 && fraction.empty()) return std::nullopt;
    shape.minIntegerDigits = std::max(sinceFirstZero, 0);

    bool seenHash = false;
    for (char c : fraction) {
        if (c == '0' && !seenHash) {
            ++shape.minFractionDigits;
        } else if (c == '#') {
            seenHash = true;
        } else {
            return std::nullopt;
        }
        ++shape.maxFractionDigits;
    }
    if (shape.maxFractionDigits > 15) return std::nullopt;
    return shape;
}

icu::number::LocalizedNumberFormatter makeFormatter(const icu::Locale& locale, const PatternShape& shape) {
    using namespace icu::number;
    return NumberFormatter::withLocale(locale)
        .precision(Precision::minMaxFraction(shape.minFractionDigits, shape.maxFractionDigits))
        // ICU's HALFUP is half away from zero (-1.125 -> -1.13), the rule of .NET's custom patterns.
        .roundingMode(UNUM_ROUND_HALFUP)
        // ON_ALIGNED groups always, with the culture's sizes: .NET writes "1.234" in Spanish, where
        // ICU's default would wait for five digits.
        .grouping(shape.grouping ? UNUM_GROUPING_ON_ALIGNED : UNUM_GROUPING_OFF)
        .integerWidth(IntegerWidth::zeroFillTo(shape.minIntegerDigits))
        // A value that rounds to zero prints "0", not "-0".
        .sign(UNUM_SIGN_NEGATIVE);
}

// Languages ICU carries locale data for; a tag outside these would silently format as root.
const std::set<std::string>& knownLanguages() {
    static const std::set<std::string> languages = [] {
        std::set<std::string> result;
        int32_t count = 0;
        const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
        for (int32_t i = 0; i < count; ++i)
            result.insert(locales[i].getLanguage());
        return result;
    }();
    return languages;
}

bool isKnownRegion(std::string_view region) {
    if (region.empty()) return true;
    if (std::all_of(region.begin(), region.end(), [](char c) { return c >= '0' && c <= '9'; })) return true;
    for (const char* const* country = icu::Locale::getISOCountries(); *country; ++country) {
        if (region == *country) return true;
    }
    return false;
}

std::optional<icu::Locale> parseTag(std::string_view tag) {
    std::optional<std::string> name = localeNameFromPosixValue(tag);
    if (!name) return std::nullopt;
    std::replace(name->begin(), name->end(), '_', '-');
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(*name, status);
    if (U_FAILURE(status) || locale.isBogus()) return std::nullopt;
    if (!knownLanguages().count(locale.getLanguage())) return std::nullopt;
    if (!isKnownRegion(locale.getCountry())) return std::nullopt;
    return locale;
}

} // namespace

struct Culture::Impl {
    icu::Locale locale;
    std::string tag;
    // Formatters are costly to build and the coin counter formats on every change, so each pattern
    // is compiled once. The lock only guards the list; formatting itself is const in ICU.
    std::mutex mutex;
    std::vector<std::pair<std::string, std::unique_ptr<icu::number::LocalizedNumberFormatter>>> formatters;

    const icu::number::LocalizedNumberFormatter& formatterFor(std::string_view pattern) {
        std::lock_guard lock(mutex);
        for (const auto& [key, formatter] : formatters) {
            if (key == pattern) return *formatter;
        }
        std::optional<PatternShape> shape = parsePattern(pattern);
        if (!shape) {
            log::warning("Culture: number pattern \"" + std::string(pattern) +
                         "\" is not supported; formatting as \"" + std::string(kFallbackPattern) + "\"");
            shape = parsePattern(kFallbackPattern);
        }
        formatters.emplace_back(std::string(pattern), std::make_unique<icu::number::LocalizedNumberFormatter>(
                                                          makeFormatter(locale, *shape)));
        // ICU compiles a formatter on its third call (its default threshold) and builds it afresh on
        // every call before that; those calls are made here, so that a pattern's first real uses
        // cost no more than its later ones.
        const icu::number::LocalizedNumberFormatter& formatter = *formatters.back().second;
        for (int i = 0; i < 3; ++i) {
            UErrorCode status = U_ZERO_ERROR;
            formatter.formatDouble(0.0, status);
        }
        return formatter;
    }
};

Culture::Culture(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}

Culture Culture::fromTag(std::string_view tag) {
    icu_memory::install();
    auto impl = std::make_shared<Impl>();
    if (std::optional<icu::Locale> locale = parseTag(tag)) {
        impl->locale = *locale;
    } else {
        log::warning("Culture: \"" + std::string(tag) + "\" is not a culture tag ICU knows; using " +
                     kFallbackTag);
        impl->locale = icu::Locale(kFallbackTag);
    }
    impl->tag = impl->locale.getName();
    return Culture(std::move(impl));
}

Culture Culture::fromEnvironment() {
    std::optional<std::string> name = localeNameFromEnvironment({"LC_ALL", "LC_NUMERIC", "LANG"});
    return fromTag(name ? *name : kFallbackTag);
}

namespace {
std::optional<Culture>& currentSlot() {
    static std::optional<Culture> slot;
    return slot;
}
} // namespace

Culture& Culture::current() {
    std::optional<Culture>& slot = currentSlot();
    if (!slot) slot = fromEnvironment();
    return *slot;
}

void Culture::setCurrent(Culture culture) {
    // Assigning into an engaged slot keeps references from current() valid.
    currentSlot() = std::move(culture);
}

const std::string& Culture::tag() const {
    return impl_->tag;
}

void Culture::prepare(std::string_view pattern) const {
    impl_->formatterFor(pattern);
}

std::string Culture::format(double value, std::string_view pattern) const {
    const icu::number::LocalizedNumberFormatter& formatter = impl_->formatterFor(pattern);
    UErrorCode status = U_ZERO_ERROR;
    icu::number::FormattedNumber formatted = formatter.formatDouble(value, status);
    icu::UnicodeString text = formatted.toString(status);
    if (U_FAILURE(status)) {
        log::warning(std::string("Culture: formatting a number failed: ") + u_errorName(status));
        return std::to_string(value);
    }
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string Culture::toUpper(std::string_view utf8) const {
    icu::UnicodeString text =
        icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    text.toUpper(impl_->locale);
    std::string out;
    text.toUTF8String(out);
    return out;
}

} // namespace engine

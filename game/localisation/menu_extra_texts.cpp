/*
 * Holds a constant table of keyed texts in seven languages and looks them up. text() finds the row
 * of a key and takes the language's column, storedLanguage() turns the preferences into a valid
 * column, and inStoredLanguage() joins the two. The texts handed out are views of string literals,
 * so they stay valid for the whole run and need no copy.
 */
#include "game/localisation/menu_extra_texts.h"

#include "engine/store/prefs_store.h"
#include "game/core/prefs_keys.h"

#include <array>

namespace game::menu_extra_texts {

namespace {

// The number of columns in a row, and the upper bound of the range checks in text() and
// storedLanguage().
constexpr int kLanguages = 7;
constexpr int kEnglish = 3;

// The position in `texts` is the language, so the order within a row matters. A row given fewer
// than seven texts still compiles and leaves the last ones empty, which a caller cannot tell from
// an unknown key.
struct Entry {
    std::string_view key;
    std::array<std::string_view, kLanguages> texts; // by language index
};

// French puts a no-break space (U+00A0) before "?" and "!", so that a line never starts with one.
constexpr Entry kTable[] = {
    {kRateUs, {"Bewerte uns", "Notez-nous", "Valutaci", "Rate us", "Valóranos", "Avalie-nos", "Оцените нас"}},
    {kRateQuestion,
     {"Gefällt dir das Spiel? Sag es uns im Store!",
      "Le jeu vous plaît\u00A0? Dites-le-nous dans la boutique\u00A0!",
      "Ti piace il gioco? Faccelo sapere nello store!", "Do you like the game? Tell us in the store!",
      "¿Te gusta el juego? ¡Cuéntanoslo en la tienda!", "Você gosta do jogo? Conte para nós na loja!",
      "Нравится игра? Расскажите нам в магазине!"}},
    {kRate, {"Bewerten", "Noter", "Valuta", "Rate", "Valorar", "Avaliar", "Оценить"}},
    {kLater, {"Später", "Plus tard", "Più tardi", "Later", "Más tarde", "Mais tarde", "Позже"}},
    // Each language groups the thousands its own way: a full stop, a no-break space or a comma.
    {kMoreMoney,
     {"+100.000 Münzen", "+100\u00A0000 pièces", "+100.000 monete", "+100,000 coins", "+100.000 monedas",
      "+100.000 moedas", "+100\u00A0000 монет"}},
    {kResetProgress,
     {"Fortschritt zurücksetzen", "Réinitialiser la progression", "Azzera i progressi", "Reset progress",
      "Reiniciar el progreso", "Reiniciar o progresso", "Сбросить прогресс"}},
    {kReducedMotion,
     {"Reduzierte Bewegung", "Animations réduites", "Movimento ridotto", "Reduced motion",
      "Movimiento reducido", "Movimento reduzido", "Меньше движения"}},
    // The choices agree with the row's noun: "die Größe", "la taille", "la dimensione", "el tamaño",
    // "o tamanho", "размер". Four languages say large alike.
    {kInterfaceSize,
     {"Größe der Oberfläche", "Taille de l'interface", "Dimensione interfaccia", "Interface size",
      "Tamaño de la interfaz", "Tamanho da interface", "Размер интерфейса"}},
    {kSizeSmall, {"Klein", "Petite", "Piccola", "Small", "Pequeño", "Pequeno", "Мелкий"}},
    {kSizeNormal, {"Mittel", "Moyenne", "Media", "Normal", "Mediano", "Médio", "Обычный"}},
    {kSizeLarge, {"Groß", "Grande", "Grande", "Large", "Grande", "Grande", "Крупный"}},
    {kGear,
     {"Ausrüstung", "Équipement", "Equipaggiamento", "Gear", "Equipo", "Equipamento", "Снаряжение"}},
    {kTapToWear,
     {"Tippe auf ein Accessoire oder drücke 1–3, um es zu tragen.",
      "Touchez un accessoire ou appuyez sur 1–3 pour le porter.",
      "Tocca un accessorio o premi 1–3 per indossarlo.", "Tap an accessory or press 1–3 to wear it.",
      "Toca un accesorio o pulsa 1–3 para ponértelo.",
      "Toque em um acessório ou pressione 1–3 para usá-lo.",
      "Коснитесь аксессуара или нажмите 1–3, чтобы надеть его."}},
    {kScreenshotSaved,
     {"Screenshot gespeichert", "Capture d'écran enregistrée", "Screenshot salvato", "Screenshot saved",
      "Captura de pantalla guardada", "Captura de tela salva", "Снимок экрана сохранён"}},
    {kShowcase, {"Schaukasten", "Vitrine", "Vetrina", "Showcase", "Exposición", "Vitrine", "Витрина"}},
    {kBack, {"Zurück", "Retour", "Indietro", "Back", "Atrás", "Voltar", "Назад"}},
    {kScreenshotNotSaved,
     {"Screenshot nicht gespeichert", "Capture d'écran non enregistrée", "Screenshot non salvato",
      "Screenshot not saved", "Captura de pantalla no guardada", "Captura de tela não salva",
      "Снимок экрана не сохранён"}},
};

// Copied out of kTable at compile time by a lambda called on the spot, so the list takes its
// length and order from the table and a new row needs no second edit here.
constexpr auto kKeys = [] {
    std::array<std::string_view, std::size(kTable)> keys{};
    for (size_t i = 0; i < keys.size(); ++i)
        keys[i] = kTable[i].key;
    return keys;
}();

} // namespace

// The span refers to kKeys, which lives as long as the program, so a caller may keep it.
std::span<const std::string_view> keys() {
    return kKeys;
}

// Scans the rows in order and the first match wins, so a repeated key would hide the later row.
// The comparison is case-sensitive: text("Later", 0) gives "Später", while text("later", 0) gives
// an empty view.
std::string_view text(std::string_view key, int language) {
    // Has to come before the lookup, which uses the index unchecked: a language of 9 becomes 3 and
    // reads the English column.
    if (language < 0 || language >= kLanguages) language = kEnglish;
    for (const Entry& e : kTable)
        if (e.key == key) return e.texts[size_t(language)];
    return {};
}

// The result is a valid column whatever the store holds: a stored 5 gives 5, while a stored 7 or
// -1 gives 3. The stored value itself is not corrected.
int storedLanguage(const engine::PrefsStore& prefs) {
    if (!prefs.hasKey(prefs_keys::lang)) return kEnglish;
    const int stored = prefs.getInt(prefs_keys::lang, kEnglish);
    return stored >= 0 && stored < kLanguages ? stored : kEnglish;
}

// Reads the preferences on each call, so a text asked for after a language change comes in the new
// language.
std::string_view inStoredLanguage(std::string_view key, const engine::PrefsStore& prefs) {
    return text(key, storedLanguage(prefs));
}

} // namespace game::menu_extra_texts

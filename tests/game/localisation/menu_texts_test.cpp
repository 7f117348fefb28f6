// The menu's texts in the stored language: changelanguage's 61 slots in each of the seven languages,
// the slots it derives from the ones it has just written, upper case by the device culture, the
// choice made from the device language on the first start, and the text mirrors it refreshes.
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/system_language.h"
#include "engine/store/prefs_store.h"
#include "engine/text/culture.h"
#include "engine/ui/text.h"
#include "engine/ui/text_mesh.h"
#include "game/localisation/change_language.h"
#include "game/localisation/text_connections.h"
#include "support/scoped_environment.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using game::changelanguage;
using game::TextConnections;

namespace {

// The text of a label before any routine has run. No language column contains it, so finding it in
// a slot proves that the slot was not written.
constexpr const char* kAuthored = "authored";

// Written out again here, letter for letter (upper case as a US device writes it), so that a slip
// in the game's table shows.
struct LanguageColumn {
    // The index expected under the "lang" preference once the routine has run.
    int lang;
    // The routine's name exactly as it is passed to call(), capitals included: "Deu" but "fre".
    const char* routine;
    // The position is the TEXTY index. A list with fewer than 61 texts would still compile and
    // leave null pointers at its end, so a column has to be kept complete.
    std::array<const char*, 61> slots;
};
// Texts are compared exactly, with line breaks and spacing: English slot 59 has two spaces, and
// slot 23 breaks after "Tiny". A wording changed in the game's table has to be changed here as
// well, and in the tests below that quote it.
const LanguageColumn kColumns[] = {
    {0,
     "Deu",
     {
         "Deutsch",
         "Italienisch",
         "Französisch",
         "Englisch",
         "Spanisch",
         "Portugiesisch",
         "Russisch",
         "Musiklautstärke",
         "Effektlautstärke",
         "Zurück",
         "Abspielen",
         "Geschäft",
         "Die Einstellungen",
         "Kein Geld!!",
         "Zurück",
         "Kaufen",
         "Hüte",
         "Brille",
         "Kragen",
         "Anhänger",
         "Flaggen",
         "Wählen",
         "Auswahl erfolgreich",
         "Kleine\nMütze",
         "Große\nHüte",
         "Frauenhüte",
         "Moderne\nHüte",
         "Wintermütze",
         "Witzige\nHüte",
         "Offizielle\nKappe",
         "Rituelle\nMasken",
         "Helme",
         "Horrormasken",
         "Masken",
         "Zubehör\nam Kopf",
         "Historische\nHüte",
         "Zurück",
         "Zurück",
         "Wählen",
         "Wählen",
         "Kaufen",
         "Kaufen",
         "BASIC",
         "FORTGESCHRITTENE",
         "EINZIGARTIG",
         "Die Info",
         "Beute",
         "Beutekisten",
         "95% Basic",
         "4% Fortgeschrittene",
         "1% Einzigartig",
         "3% Basic",
         "30% Fortgeschrittene",
         "67% Einzigartig",
         "5% Basic",
         "65% Fortgeschrittene",
         "30% Einzigartig",
         "Auswahlinfo",
         "Kauferfolg",
         "Beute Erfolg",
         "Im Besitz",
     }},
    {1,
     "fre",
     {
         "Allemand",
         "Italien",
         "Français",
         "Anglais",
         "Espagnol",
         "Portugais",
         "Russe",
         "Volume de la musique",
         "Volume d'effets",
         "Retour",
         "Jouer",
         "Magasin",
         "Paramètres",
         "Pas d'argent!!",
         "Retour",
         "Acheter",
         "Chapeaux",
         "Des lunettes",
         "Colliers",
         "Pendentifs",
         "Drapeaux",
         "Sélectionner",
         "Sélection réussie",
         "Petits\nChapeaux",
         "Gros\nChapeaux",
         "Chapeaux\npour femmes",
         "Chapeaux\nModernes",
         "Chapeau\nd'hiver",
         "Chapeaux\nDrôles",
         "Chapeaux\nde bureau",
         "Masques\nRituels",
         "Casques",
         "Masques\nd'horreur",
         "Masques",
         "Équipement",
         "Chapeaux\nhistoriques",
         "Retour",
         "Retour",
         "Sélectionner",
         "Sélectionner",
         "Acheter",
         "Acheter",
         "DE BASE",
         "AVANCÉE",
         "UNIQUE",
         "Info",
         "Butins",
         "Boîtes à butin",
         "95% de base",
         "4% Avancé",
         "1% Unique",
         "3% de base",
         "30% Avancé",
         "67% Unique",
         "5% de base",
         "65% Avancé",
         "30% Unique",
         "Informations de sélection",
         "Achat réussi",
         "Succès du butin",
         "Possédé",
     }},
    {2,
     "ita",
     {
         "Tedesco",
         "Italiano",
         "Francese",
         "Inglese",
         "Spagnolo",
         "Portoghese",
         "Russo",
         "Volume della musica",
         "Volume degli effetti",
         "Indietro",
         "Giocare",
         "Negozio",
         "Impostazioni",
         "Senza soldi!!",
         "Indietro",
         "Acquistare",
         "Cappelli",
         "Bicchieri",
         "Collari",
         "Pendenti",
         "Bandiere",
         "Selezionare",
         "Selezione riuscita",
         "Cappelli\nminuscoli",
         "Grandi\ncappelli",
         "Cappelli\nda donna",
         "Cappelli\nmoderni",
         "Cappelli\ninvernali",
         "Cappelli\ndivertenti",
         "Cappelli\nda ufficio",
         "Maschere\nrituali",
         "Cashi",
         "Maschere\ndell'orrore",
         "Maschere",
         "Accessori\nper la testa",
         "Cappelli\nstorici",
         "Indietro",
         "Indietro",
         "Selezionare",
         "Selezionare",
         "Acquistare",
         "Acquistare",
         "DI BASE",
         "AVANZATE",
         "UNICO",
         "INFORMAZIONI",
         "Bottini",
         "Scatole di bottino",
         "95% DI BASE",
         "4% AVANZATE",
         "1% UNICO",
         "3% DI BASE",
         "30% AVANZATE",
         "67% UNICO",
         "5% DI BASE",
         "65% AVANZATE",
         "30% UNICO",
         "Informazioni sulla selezione",
         "Acquisto di successo",
         "Bottino di successo",
         "Di proprietà",
     }},
    {3,
     "eng",
     {
         "German",
         "Italian",
         "French",
         "English",
         "Spanish",
         "Portuguese",
         "Russian",
         "Music volume",
         "Effects volume",
         "Back",
         "Play",
         "Shop",
         "Settings",
         "No money!!",
         "Back",
         "Buy",
         "Hats",
         "Glasses",
         "Collars",
         "Pendants",
         "Flags",
         "Select",
         "Select Success",
         "Tiny\nHats",
         "Big\nHats",
         "Woman's\nHats",
         "Modern\nHats",
         "Winter\nHats",
         "Funny\nHats",
         "Office\nHats",
         "Ritual\nMasks",
         "Helmets",
         "Horror\nMasks",
         "Masks",
         "Head\nAccessories",
         "Historical\nHats",
         "Back",
         "Back",
         "Select",
         "Select",
         "Buy",
         "Buy",
         "BASIC",
         "ADVANCED",
         "UNIQUE",
         "Info",
         "Loots",
         "Lootboxes",
         "95% Basic",
         "4% Advanced",
         "1% Unique",
         "3% Basic",
         "30% Advanced",
         "67% Unique",
         "5% Basic",
         "65% Advanced",
         "30% Unique",
         "Selection info",
         "Purchase success",
         "Loot  success",
         "Owned",
     }},
    {4,
     "spa",
     {
         "Aleman",
         "Italiano",
         "Francés",
         "Inglés",
         "Español",
         "Portugués",
         "Ruso",
         "Volumen de la música",
         "Volumen de efectos",
         "Atrás",
         "Jugar",
         "Tienda",
         "Configuraciones",
         "¡¡Sin dinero!!",
         "Atrás",
         "Comprar",
         "Sombreros",
         "Gafas",
         "Collares",
         "Colgantes",
         "Banderas",
         "Seleccionar",
         "Selección exitosa",
         "Pequeños\nSombreros",
         "Sombreros\ngrandes",
         "Sombreros\nde mujer",
         "Sombreros\nModernos",
         "Sombreros\nde invierno",
         "Sombreros\ndivertidos",
         "Sombreros\nde oficina",
         "Máscaras\nrituales",
         "Cascos",
         "Máscaras\nde terror",
         "Mascaras",
         "Accesorios\npara la cabeza",
         "Sombreros\nHistóricos",
         "Atrás",
         "Atrás",
         "Seleccionar",
         "Seleccionar",
         "Comprar",
         "Comprar",
         "BÁSICO",
         "AVANZADO",
         "ÚNICO",
         "Info",
         "Botines",
         "Cajas de botín",
         "95% BÁSICO",
         "4% AVANZADO",
         "1% ÚNICO",
         "3% BÁSICO",
         "30% AVANZADO",
         "67% ÚNICO",
         "5% BÁSICO",
         "65% AVANZADO",
         "30% ÚNICO",
         "Información de selección",
         "Compra exitosa",
         "Éxito del botín",
         "Propiedad",
     }},
    {5,
     "port",
     {
         "Alemão",
         "Italiano",
         "Francês",
         "Inglês",
         "Espanhol",
         "Português",
         "Russo",
         "Volume da música",
         "Volume de efeitos",
         "De volta",
         "Toque",
         "Fazer compras",
         "Configurações",
         "Sem dinheiro !!",
         "De volta",
         "Comprar",
         "Chapéus",
         "Óculos",
         "Coleiras",
         "Pingentes",
         "Bandeiras",
         "Selecione",
         "Seleção bem sucedida",
         "Chapéus\nminúsculos",
         "Chapéus\ngrandes",
         "Chapéus\nFemininos",
         "Chapéus\nModernos",
         "Chapéus\nde inverno",
         "Chapéus\nEngraçados",
         "Chapéus\nde escritório",
         "Máscaras\nRituais",
         "Capacetes",
         "Máscaras\nde terror",
         "Máscaras",
         "Acessórios\npara cabeça",
         "Chapéus\nHistóricos",
         "De volta",
         "De volta",
         "Selecione",
         "Selecione",
         "Comprar",
         "Comprar",
         "BÁSICO",
         "AVANÇADO",
         "ÚNICO",
         "Informações",
         "Saque",
         "Caixas de saque",
         "95% BÁSICO",
         "4% AVANÇADO",
         "1% ÚNICO",
         "3% BÁSICO",
         "30% AVANÇADO",
         "67% ÚNICO",
         "5% BÁSICO",
         "65% AVANÇADO",
         "30% ÚNICO",
         "Informação de seleção",
         "Sucesso de Compra",
         "Sucesso de saque",
         "Possuído",
     }},
    {6,
     "rus",
     {
         "немецкий",
         "итальянский",
         "французкий язык",
         "английский",
         "испанский",
         "португальский",
         "русский",
         "Громкость музыки",
         "Объем эффектов",
         "назад",
         "Играть",
         "Магазин",
         "настройки",
         "Нет денег!!",
         "назад",
         "купить",
         "Головные уборы",
         "Очки",
         "Ошейники",
         "Подвески",
         "Флаги",
         "Выбрать",
         "Удачный выбор",
         "Крошечные\nшляпы",
         "Большие\nшляпы",
         "Женские\nшапки",
         "Современные\nшляпы",
         "Зимние\nшапки",
         "Смешные\nшляпы",
         "Офисные\nшляпы",
         "Ритуальные\nмаски",
         "Каски",
         "Маски\nужасов",
         "Маски",
         "Головные\nаксессуары",
         "Исторические\nшляпы",
         "назад",
         "назад",
         "Выбрать",
         "Выбрать",
         "купить",
         "купить",
         "БАЗОВЫЙ",
         "ПРОДВИНУТЫЙ",
         "УНИКАЛЬНЫЙ",
         "ИНФОРМАЦИЯ",
         "Трофеи",
         "Лутбоксы",
         "95% БАЗОВЫЙ",
         "4% ПРОДВИНУТЫЙ",
         "1% УНИКАЛЬНЫЙ",
         "3% БАЗОВЫЙ",
         "30% ПРОДВИНУТЫЙ",
         "67% УНИКАЛЬНЫЙ",
         "5% БАЗОВЫЙ",
         "65% ПРОДВИНУТЫЙ",
         "30% УНИКАЛЬНЫЙ",
         "Информация о выборе",
         "Успешная покупка",
         "Успех добычи",
         "В собственности",
     }},
};

// Upper case follows the device culture, so the tests fix it, and the device language with it.
struct ScopedDevice {
    // Initialised before the constructor's body runs, so it holds the culture that was current
    // before this guard changed it.
    Culture saved = Culture::current();
    // The culture decides upper case, the language the choice on a first start. Tests that store a
    // language before the first frame can leave the second argument out, because a stored one
    // wins.
    explicit ScopedDevice(const char* culture, const char* language = "") {
        Culture::setCurrent(Culture::fromTag(culture));
        setSystemLanguageOverride(language);
    }
    // Runs on a failed ASSERT too, since that returns from the test, so later tests do not inherit
    // the culture. The language override is cleared, not put back to an earlier value, so guards
    // that set a language should not be nested.
    ~ScopedDevice() {
        Culture::setCurrent(saved);
        setSystemLanguageOverride("");
    }
    // A copy would restore the culture a second time, at the end of its own life.
    ScopedDevice(const ScopedDevice&) = delete;
    ScopedDevice& operator=(const ScopedDevice&) = delete;
};

// A menu scene cut down to its texts: 61 authored labels in TEXTY on a changelanguage.
struct MenuTextScene {
    // Owns the objects behind texts and the Text pointers handed out below; they are valid as long
    // as this scene lives.
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    changelanguage* texts = nullptr;

    // The slots are filled before any frame runs, so changelanguage finds them when it starts. A
    // count below 61 gives a menu whose last slots are missing.
    explicit MenuTextScene(int slotCount = 61) {
        texts = engine->createObject("changelanguage")->addComponent<changelanguage>();
        for (int i = 0; i < slotCount; ++i)
            texts->TEXTY.push_back(label(("Slot" + std::to_string(i)).c_str()));
    }
    // Makes a label that is not in TEXTY; the constructor adds its own labels to the table, while
    // other callers use them as sources or mirrors.
    Text* label(const char* name, GameObject* parent = nullptr) {
        Text* text = engine->createObject(name, parent)->addComponent<Text>();
        text->text = kAuthored;
        return text;
    }
    // A mirror of `source` on an object of its own with a label.
    TextConnections* mirror(const char* name, Text* source, bool active = true) {
        // The mirror writes to the label on its own object, so that label is made first and the
        // component is added beside it.
        Text* own = label(name);
        TextConnections* m = own->gameObject().addComponent<TextConnections>();
        m->BaseText = source;
        // Set before the next frame: an object that is inactive by then does not start its mirror.
        own->gameObject().setActive(active);
        return m;
    }
    void frame() { engine->frame(1.0 / 60.0); }
    // The language has to be stored before the frame, because changelanguage reads it when it
    // starts. With nothing stored, the device language would be used instead.
    void start(int lang) {
        engine->prefs().setInt("lang", lang);
        frame();
    }
    // Reads through at(), so an index past the end of TEXTY throws instead of reading foreign
    // memory.
    std::string slot(size_t i) const { return texts->TEXTY.at(i)->text; }
    // The default is far from the indices 0 to 6, so a language that was never stored cannot pass
    // for German.
    int storedLang() const { return engine->prefs().getInt("lang", INT_MIN); }
};

// Runs the routines by name, the way a language button's click would reach them, on a menu that
// already shows another language.
TEST(MenuTexts, EachLanguageRoutineWritesAllSixtyOneSlotsAndStoresItsIndex) {
    ScopedDevice device("en_US");
    for (const LanguageColumn& column : kColumns) {
        SCOPED_TRACE(column.routine);
        MenuTextScene scene;
        // The German column starts in French and the other six in German. Starting in the column's
        // own language would leave both slots and index right before the call, and the test would
        // prove nothing.
        scene.start(column.lang == 0 ? 1 : 0); // another language first: every slot is rewritten
        // The call reports whether the routine exists; a misspelt name stops here and not in 61
        // failed comparisons.
        ASSERT_TRUE(scene.texts->call(column.routine));
        for (size_t i = 0; i < 61; ++i)
            EXPECT_EQ(scene.slot(i), column.slots[i]) << "slot " << i;
        EXPECT_EQ(scene.storedLang(), column.lang);
    }
}

TEST(MenuTexts, TheStoredLanguageIsAppliedWhenTheMenuStarts) {
    // Six of the seven columns differ from the device language, so a start that asked the device
    // first would show Russian and fail.
    ScopedDevice device("en_US", "Russian"); // a stored language wins over the device's
    for (const LanguageColumn& column : kColumns) {
        SCOPED_TRACE(column.routine);
        MenuTextScene scene;
        scene.start(column.lang);
        for (size_t i = 0; i < 61; ++i)
            EXPECT_EQ(scene.slot(i), column.slots[i]) << "slot " << i;
        // Applying a stored language must not change it.
        EXPECT_EQ(scene.storedLang(), column.lang);
    }
}

// The derived slots of the languages that compose them (Italian, Spanish) and of one that writes
// them as literals (English).
TEST(MenuTexts, DerivedAndUpperCaseSlots) {
    // One expected slot after one routine. The full columns are checked elsewhere; these cases are
    // about what is left behind when languages follow each other in one scene.
    struct Case {
        const char* routine;
        int slot;
        const char* text;
    };
    const Case cases[] = {
        {"ita", 36, "Indietro"},    {"ita", 39, "Selezionare"},  {"ita", 41, "Acquistare"},
        {"ita", 42, "DI BASE"},     {"ita", 44, "UNICO"},        {"ita", 45, "INFORMAZIONI"},
        {"ita", 48, "95% DI BASE"}, {"ita", 52, "30% AVANZATE"}, {"ita", 56, "30% UNICO"},
        {"spa", 37, "Atrás"},       {"spa", 38, "Seleccionar"},  {"spa", 40, "Comprar"},
        {"spa", 42, "BÁSICO"},      {"spa", 44, "ÚNICO"},        {"spa", 45, "Info"},
        {"spa", 51, "3% BÁSICO"},   {"spa", 53, "67% ÚNICO"},    {"spa", 55, "65% AVANZADO"},
        {"eng", 36, "Back"},        {"eng", 37, "Back"},         {"eng", 38, "Select"},
        {"eng", 39, "Select"},      {"eng", 40, "Buy"},          {"eng", 41, "Buy"},
        {"eng", 42, "BASIC"},       {"eng", 43, "ADVANCED"},     {"eng", 44, "UNIQUE"},
        {"eng", 45, "Info"},        {"eng", 48, "95% Basic"},    {"eng", 59, "Loot  success"},
    };
    // Slots 42 to 44 are upper case and depend on the culture; "en_US" gives "BASIC" with a plain
    // I.
    ScopedDevice device("en_US");
    MenuTextScene scene;
    // A stored -1 also keeps the menu from choosing by device language, so the first routine meets
    // labels that still read "authored".
    scene.start(-1); // writes nothing
    // Italian first: English's copies must come from English's own slots, not from what was shown.
    for (const char* routine : {"ita", "spa", "eng"}) {
        // The scene is kept between routines. Slot 37 reads "Atrás" after Spanish and must read
        // "Back" after English, which fails if a copy is taken from a label before it is
        // rewritten.
        ASSERT_TRUE(scene.texts->call(routine));
        for (const Case& c : cases) {
            // The table mixes the three languages; converting to std::string compares the letters
            // and not the pointers.
            if (std::string(c.routine) != routine) continue;
            EXPECT_EQ(scene.slot(size_t(c.slot)), c.text) << routine << " slot " << c.slot;
        }
    }
}

// Turkish makes a good probe because its upper case of i is İ, with the dot kept, while an
// American device gives I.
TEST(MenuTexts, UpperCaseFollowsTheDeviceCultureEachTimeARoutineRuns) {
    MenuTextScene scene;
    {
        ScopedDevice turkish("tr_TR");
        scene.start(2);
        // The i of the Italian word for basic gets its dot under Turkish rules, so "Di" becomes
        // "Dİ".
        EXPECT_EQ(scene.slot(42), "Dİ BASE");
        EXPECT_EQ(scene.slot(45), "INFORMAZİONİ"); // its capital I was never a dotless one
        EXPECT_EQ(scene.slot(48), "95% Dİ BASE");
        // Run under the same Turkish culture, to separate the slots that are put in upper case
        // from the ones that are plain literals.
        ASSERT_TRUE(scene.texts->call("eng"));
        EXPECT_EQ(scene.slot(42), "BASİC");
        EXPECT_EQ(scene.slot(48), "95% Basic"); // English writes its chance lines as they stand
    }
    ScopedDevice american("en_US");
    // The Turkish guard has ended and the American culture is set, but the labels still hold what
    // was written before. Running the routine again is what brings the new culture in.
    ASSERT_TRUE(scene.texts->call("ita"));
    EXPECT_EQ(scene.slot(42), "DI BASE");
    // The chance line is built from slot 42's text, so it has to lose the dotted capital together
    // with it.
    EXPECT_EQ(scene.slot(48), "95% DI BASE");
}

// Covers the seven supported languages, a device language the menu does not have, an unknown one
// and a name in the wrong case; the last three end in English, index 3.
TEST(MenuTexts, TheFirstStartChoosesFromTheDeviceLanguage) {
    struct Case {
        const char* device;
        int lang;
        // Slot 10 is used as the witness because its text is different in all seven languages, so
        // one slot is enough to tell which routine ran.
        const char* slot10;
    };
    const Case cases[] = {
        {"German", 0, "Abspielen"}, {"French", 1, "Jouer"},  {"Italian", 2, "Giocare"},
        {"English", 3, "Play"},     {"Spanish", 4, "Jugar"}, {"Portuguese", 5, "Toque"},
        {"Russian", 6, "Играть"},   {"Chinese", 3, "Play"},  {"Unknown", 3, "Play"},
        {"german", 3, "Play"}, // the platform's names are matched exactly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        ScopedDevice device("en_US", c.device);
        MenuTextScene scene;
        // The premise of the test: with a stored language the device would not be asked at all.
        ASSERT_FALSE(scene.engine->prefs().hasKey("lang"));
        // Calls frame() and not start(), since start() would store a language first.
        scene.frame();
        // The choice is stored at once, so the next start would read it like one made by the
        // player.
        EXPECT_EQ(scene.storedLang(), c.lang);
        EXPECT_EQ(scene.slot(10), c.slot10);
    }
}

TEST(MenuTexts, WithoutAnOverrideTheDeviceLanguageComesFromTheLocaleVariables) {
    struct Case {
        const char* lang;
        int stored;
    };
    // A Brazilian locale leads to Portuguese, 5. Chinese is no menu language and "C" names none,
    // so both lead to English, 3.
    for (const Case& c : {Case{"pt_BR.UTF-8", 5}, Case{"zh_CN.UTF-8", 3}, Case{"C.UTF-8", 3}}) {
        SCOPED_TRACE(c.lang);
        // The culture is given but no language, which leaves the device language to the locale
        // variables.
        ScopedDevice device("en_US");
        test_support::ScopedEnvironment env;
        // LC_ALL and LC_MESSAGES take precedence over LANG for messages, so a value from the
        // machine running the tests would hide the one set below.
        env.set("LC_ALL", nullptr);
        env.set("LC_MESSAGES", nullptr);
        env.set("LANG", c.lang);
        MenuTextScene scene;
        scene.frame();
        EXPECT_EQ(scene.storedLang(), c.stored);
    }
}

TEST(MenuTexts, AStoredIndexThatIsNoLanguageKeepsTheScenesTextsAndStaysStored) {
    // The nearest values outside 0 to 6 and the two ends of int, where a careless range check or
    // array index would show.
    for (int lang : {7, -1, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(lang);
        // The device is German so that a wrong fall back to the device language is visible: the
        // slots would turn German and 0 would be stored.
        ScopedDevice device("en_US", "German");
        MenuTextScene scene;
        // This source lies outside TEXTY, so its text cannot come from a language routine and the
        // mirror's result is known in advance.
        Text* source = scene.label("source");
        source->text = "Two\nLines";
        // On a hidden panel: it never starts, so only changelanguage refreshes it.
        TextConnections* mirror = scene.mirror("mirror", source, false);
        scene.start(lang);
        for (size_t i = 0; i < 61; ++i)
            EXPECT_EQ(scene.slot(i), kAuthored) << "slot " << i;
        // The odd value is neither corrected to English nor replaced by the device's choice.
        EXPECT_EQ(scene.storedLang(), lang);
        EXPECT_EQ(mirror->Txt, "Two Lines"); // refreshed all the same
    }
}

TEST(MenuTexts, MissingSlotsAreSkippedWithOneWarningAndTheRestIsWritten) {
    ScopedDevice device("en_US");
    // Two kinds of gap are tried together: a table that ends at slot 58 and, below, an empty entry
    // in the middle.
    MenuTextScene scene(59); // slots 59 and 60 never set
    scene.texts->TEXTY[14] = nullptr;
    // Opened before the start, because the warning is given while the menu writes its first
    // language.
    log::Capture capture;
    scene.start(3);
    EXPECT_EQ(scene.slot(13), "No money!!");
    EXPECT_EQ(scene.slot(36), "Back"); // copies slot 14's text though slot 14 has no label
    EXPECT_EQ(scene.slot(58), "Purchase success");
    // The three gaps share a single line, so a menu with many missing labels does not flood the
    // log.
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_TRUE(capture.contains("TEXTY slot 14, 59, 60")) << capture.lines[0];
    // Reading a slot without a label gives empty text, whether the entry is null, as 14, or beyond
    // the end, as 60. Callers need no check of their own.
    EXPECT_EQ(scene.texts->slotText(14), "");
    EXPECT_EQ(scene.texts->slotText(60), "");
    EXPECT_EQ(scene.texts->slotText(58), "Purchase success");
}

// Follows the shared instance through its life: claimed by the first menu, kept against a second
// component, emptied with the menu and claimed again by the next one.
TEST(MenuTexts, OtherMenuCodeReadsTheCurrentTextsThroughTheOneLiveInstance) {
    ScopedDevice device("en_US");
    // Held by pointer so that the whole scene, engine included, can be destroyed in the middle of
    // the test.
    auto first = std::make_unique<MenuTextScene>();
    first->start(3);
    ASSERT_TRUE(changelanguage::I_);
    EXPECT_EQ(changelanguage::I_.get(), first->texts);
    // Slot 22 is read from the running menu, not from a fixed English text; after the switch to
    // Russian the same call gives Russian.
    EXPECT_EQ(changelanguage::I_->slotText(22), "Select Success");
    ASSERT_TRUE(first->texts->call("rus"));
    EXPECT_EQ(changelanguage::I_->slotText(58), "Успешная покупка");

    // A second one while the first lives does not take over.
    changelanguage* second = first->engine->createObject("second")->addComponent<changelanguage>();
    // Gives the second component its start, the moment at which it could wrongly claim the
    // instance.
    first->frame();
    EXPECT_EQ(changelanguage::I_.get(), first->texts);
    EXPECT_NE(changelanguage::I_.get(), second);

    // The next menu's component takes over once the old one is gone.
    first.reset();
    // Destroying the scene empties the reference by itself, so code that tests I_ first does not
    // reach a dead component.
    EXPECT_FALSE(changelanguage::I_);
    MenuTextScene next;
    next.start(4);
    // Works because the old reference was empty; with the first menu still alive this one would
    // have been refused, like the second component above.
    EXPECT_EQ(changelanguage::I_.get(), next.texts);
    EXPECT_EQ(changelanguage::I_->slotText(60), "Propiedad");
}

TEST(TextMirror, ATwoLineTextShowsOnOneLine) {
    ScopedDevice device("en_US");
    MenuTextScene scene;
    // Mirrors of slot 23 (a two-line sub-group name): one shown, one on a hidden panel.
    TextConnections* shown = scene.mirror("shown", scene.texts->TEXTY[23].get());
    // Inactive from the beginning, so it has no start of its own and any text it gets must come
    // from the menu.
    TextConnections* hidden = scene.mirror("hidden", scene.texts->TEXTY[23].get(), false);
    scene.start(3);
    // The break is replaced in the mirror's copy; the source label keeps its two lines.
    EXPECT_EQ(scene.slot(23), "Tiny\nHats");
    // The start of the menu and the mirror's own start fall in the same frame, and the mirror must
    // end with the new text and not with "authored".
    EXPECT_EQ(shown->getComponent<Text>()->text, "Tiny Hats");
    // Txt holds the same one-line text that was put on the label, so other code can read it
    // without looking up the label.
    EXPECT_EQ(shown->Txt, "Tiny Hats");
    EXPECT_EQ(hidden->getComponent<Text>()->text, "Tiny Hats");

    // A language switch refreshes them, the hidden one too.
    ASSERT_TRUE(scene.texts->call("rus"));
    // Checked without another frame: the routine refreshes the mirrors before it returns.
    EXPECT_EQ(shown->Txt, "Крошечные шляпы");
    EXPECT_EQ(hidden->getComponent<Text>()->text, "Крошечные шляпы");
    EXPECT_EQ(hidden->Txt, "Крошечные шляпы");
}

// Unlike LocalisedLabel, which follows switches even when it is made late, a mirror added to a
// running menu is not reached by the language routines.
TEST(TextMirror, AMirrorMadeAfterTheMenuStartedIsRefreshedOnlyByItsOwnStart) {
    ScopedDevice device("en_US");
    MenuTextScene scene;
    scene.start(3);
    TextConnections* late = scene.mirror("late", scene.texts->TEXTY[24].get());
    // The late mirror starts in this frame and copies slot 24, which is already English.
    scene.frame();
    EXPECT_EQ(late->Txt, "Big Hats");
    ASSERT_TRUE(scene.texts->call("Deu"));
    // The source now reads "Große\nHüte", but the mirror still shows the English text it took at
    // its start.
    EXPECT_EQ(late->Txt, "Big Hats");
    // Code that creates a mirror in a running menu has to call this itself after a language
    // switch.
    late->UpdateText();
    EXPECT_EQ(late->Txt, "Große Hüte");
}

TEST(TextMirror, WhatItWritesTo) {
    // There is no changelanguage in this scene, so whatever is written comes from the mirrors' own
    // start.
    Engine engine;
    Text* source = engine.createObject("source")->addComponent<Text>();
    // Three line feeds, one of them after a carriage return and two in a row, show how the
    // replacement treats mixed and doubled breaks.
    source->text = "a\r\nb\n\nc";

    // A 3D text mesh when the object has no UI text.
    GameObject* meshObject = engine.createObject("mesh");
    TextMesh* mesh = meshObject->addComponent<TextMesh>();
    TextConnections* onMesh = meshObject->addComponent<TextConnections>();
    onMesh->BaseText = source;
    // Neither: nothing changes, Txt included.
    TextConnections* onNothing = engine.createObject("bare")->addComponent<TextConnections>();
    onNothing->BaseText = source;
    // A value other than the empty default, so that clearing Txt would be noticed as well as
    // filling it.
    onNothing->Txt = "before";
    // No source: logged, the label keeps its text.
    GameObject* sourcelessObject = engine.createObject("sourceless");
    Text* sourcelessLabel = sourcelessObject->addComponent<Text>();
    sourcelessLabel->text = kAuthored;
    // BaseText is left unset, which is the case under test.
    TextConnections* sourceless = sourcelessObject->addComponent<TextConnections>();

    // The setup is done, so the captured lines are those of the first frame, when the three
    // mirrors start.
    log::Capture capture;
    engine.frame(1.0 / 60.0);
    // Each line feed becomes one space and nothing is merged: the break after a leaves the
    // carriage return and a space, and the doubled break before c leaves two spaces.
    EXPECT_EQ(mesh->text, "a\r b  c"); // a carriage return stays
    EXPECT_EQ(onMesh->Txt, "a\r b  c");
    EXPECT_EQ(onNothing->Txt, "before");
    EXPECT_EQ(sourcelessLabel->text, kAuthored);
    EXPECT_EQ(sourceless->Txt, "");
    // The whole log is compared: the mirror without a source is reported once, while the one with
    // nothing to write to stays silent.
    EXPECT_EQ(capture.lines, std::vector<std::string>{"BaseText dont exist"});
}

} // namespace

// The interface size under "UiScale": what each stored value reads as and shows at when the game
// starts (a bad value is normal, said once, and stays stored until the player picks a size), and a
// pick, stored and shown at once.
#include "support/fresh_folder.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/ui_scale.h"
#include "game/core/ui_size.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <optional>
#include <string>

namespace {

using engine::Engine;
using engine::PrefsStore;
using engine::UiScale;

// The row under "UiScale" as the file holds it: its SQLite type and text, none when missing.
std::optional<std::string> storedRow(const std::string& path) {
    sqlite3* db = nullptr;
    std::optional<std::string> row;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT typeof(value) || ':' || value FROM prefs WHERE key = 'UiScale'", -1,
                           &st, nullptr);
        if (st && sqlite3_step(st) == SQLITE_ROW)
            row = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return row;
}

// A store whose "UiScale" row holds `sqlValue` (an SQL literal), written as a tool would.
void writeRaw(const std::string& path, const std::string& sqlValue) {
    { PrefsStore made(path); } // the file with its schema
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const std::string sql = "INSERT OR REPLACE INTO prefs VALUES('UiScale', " + sqlValue + ")";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

struct Started {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    UiScale* scale = nullptr;
    explicit Started(const std::string& path) {
        auto s = std::make_unique<UiScale>();
        scale = s.get();
        engine->addService(std::move(s));
        engine->setPrefs(std::make_unique<PrefsStore>(path));
    }
};

TEST(UiSize, EachStoredValueReadsAsASizeAndBadOnesAsNormalSaidOnceAndKept) {
    struct Case {
        const char* what;
        std::optional<std::string> sqlValue; // none: the key is missing
        int reads;
        float shown;
        bool ourWarning; // the game says the value is no size
        bool anyWarning; // the store says a text is no number
        std::optional<std::string> keptRow;
    } cases[] = {
        {"missing", std::nullopt, 1, 1.0f, false, false, std::nullopt},
        {"small", "0", 0, 0.8f, false, false, "integer:0"},
        {"normal", "1", 1, 1.0f, false, false, "integer:1"},
        {"large", "2", 2, 1.25f, false, false, "integer:2"},
        {"below", "-1", 1, 1.0f, true, true, "integer:-1"},
        {"beyond", "7", 1, 1.0f, true, true, "integer:7"},
        {"a text", "'large'", 1, 1.0f, false, true, "text:large"},
        {"a fraction", "1.5", 1, 1.0f, false, true, "real:1.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::FreshFolder folder("ui-size");
        const std::string path = (folder / "prefs.sqlite").string();
        if (c.sqlValue) writeRaw(path, *c.sqlValue);
        Started game(path);
        game.scale->setValue(1.7f); // whatever it was, the start sets it
        engine::log::Capture log;
        game::ui_size::applyStored(*game.engine);
        EXPECT_EQ(game.scale->value(), c.shown);
        EXPECT_EQ(game::ui_size::stored(game.engine->prefs()), c.reads);
        int ours = 0, warnings = 0;
        for (const std::string& line : log.lines) {
            warnings += line.rfind("warning:", 0) == 0;
            ours += line.find("\"UiScale\" holds") != std::string::npos;
        }
        EXPECT_EQ(ours, c.ourWarning ? 1 : 0);
        EXPECT_EQ(warnings > 0, c.anyWarning);
        game.engine.reset();
        EXPECT_EQ(storedRow(path), c.keptRow) << "nothing is written until the player picks a size";
    }
}

TEST(UiSize, APickIsStoredAndShownAtOnceAndANonSizeChangesNothing) {
    test_support::FreshFolder folder("ui-size");
    const std::string path = (folder / "prefs.sqlite").string();
    writeRaw(path, "7");
    Started game(path);
    game::ui_size::applyStored(*game.engine);
    game::ui_size::choose(*game.engine, game::ui_size::kLarge);
    EXPECT_EQ(game.scale->value(), 1.25f);
    EXPECT_EQ(game.engine->prefs().getInt("UiScale", -9), 2);
    for (int notASize : {-1, 3, 7}) {
        game::ui_size::choose(*game.engine, notASize);
        EXPECT_EQ(game.scale->value(), 1.25f) << notASize;
        EXPECT_EQ(game.engine->prefs().getInt("UiScale", -9), 2) << notASize;
    }
    game::ui_size::choose(*game.engine, game::ui_size::kSmall);
    EXPECT_EQ(game.scale->value(), 0.8f);
    game.engine.reset();
    EXPECT_EQ(storedRow(path), std::optional<std::string>("integer:0"));
}

} // namespace

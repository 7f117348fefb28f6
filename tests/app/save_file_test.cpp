// Save files the game can read but not write: the battle shows the stored balance, the run says so
// once, and the file is left as it was.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

size_t count(const std::string& text, const std::string& word) {
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++n;
    return n;
}

struct Case {
    const char* name;
    bool readOnly;        // mode 0444, and the game runs as an unprivileged user when the tests run as root
    bool lockedByAnother; // another program holds the write lock for the whole run
};

TEST(UnwritableSaveFile, TheBattleShowsTheStoredBalanceAndTheFileStaysAsItWas) {
    const Case cases[] = {{"read-only file", true, false}, {"locked by another program", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string pattern = (fs::temp_directory_path() / "rr-save-file-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        const fs::path dir = pattern;
        const fs::path save = dir / "prefs.sqlite";
        const fs::path script = dir / "script.txt";
        std::ofstream(script) << "frames 2\ntext coinText\npref coin\n";
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(save.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "PRAGMA journal_mode=DELETE;"
                               "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                               "INSERT INTO prefs VALUES('coin', 1999);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // Read before the lock is taken: closing any other descriptor of the file would release it.
        const std::string original = readFile(save);
        if (c.lockedByAnother) {
            ASSERT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        } else {
            sqlite3_close(db);
            db = nullptr;
        }
        std::string asUser;
        if (c.readOnly) {
            fs::permissions(dir, fs::perms::all);
            fs::permissions(script, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            fs::permissions(save, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            if (geteuid() == 0) asUser = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
        }
        const fs::path err = dir / "stderr.txt";
        const std::string cmd = asUser + RR_BINARY_DIR "/app/ragdoll-range --headless --scene game --prefs " +
                                save.string() + " --script " + script.string() + " 2>" + err.string();
        FILE* pipe = popen(cmd.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string out;
        std::array<char, 4096> buf{};
        while (size_t n = fread(buf.data(), 1, buf.size(), pipe))
            out.append(buf.data(), n);
        const int raw = pclose(pipe);
        if (db) sqlite3_close(db); // ends the other program's transaction, which wrote nothing

        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << readFile(err);
        EXPECT_EQ(out, "{\"path\":\"Canvas/CoinCounter/coinText\",\"text\":\"1.99K\"}\n"
                       "{\"key\":\"coin\",\"value\":1999}\n");
        const std::string warnings = readFile(err);
        EXPECT_EQ(count(warnings, "warning: prefs store"), 1u) << warnings;
        EXPECT_EQ(count(warnings, "warning: prefs store: cannot write " + save.string()), 1u) << warnings;
        EXPECT_TRUE(readFile(save) == original) << "the save file changed";
        fs::remove_all(dir);
    }
}

} // namespace

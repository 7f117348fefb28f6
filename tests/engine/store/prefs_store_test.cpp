/*
 * Exercises a store of named integers kept in one SQLite file, using real files in a temporary
 * folder that is new for each test. A test drives the store through its public calls, then looks
 * at the outcome from the side: through a second store on the same path, a plain SQLite connection
 * or the bytes on disk. Captured log lines are counted, so both a silent failure and a repeated
 * complaint show up. Cases that need another user or a sudden death run in child processes, which
 * report to the test through a pipe.
 */
#include "engine/core/log.h"
#include "engine/store/prefs_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <poll.h>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using engine::PrefsStore;

namespace {

// Compared as text with what SQLite keeps in sqlite_schema, so spacing and letter case matter as
// much as the columns. The tests also use it to build files that the store must accept.
constexpr const char* kSchema = "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)";

// A connection of our own, as the tools that read the file use it.
class RawDb {
public:
    explicit RawDb(const std::string& path) {
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return from the function and
        // cannot be used in a constructor.
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK) << path;
        // A statement that meets another connection's lock retries for up to two seconds before it
        // fails as busy.
        sqlite3_busy_timeout(db_, 2000);
    }
    ~RawDb() { sqlite3_close(db_); }
    // A copy would close the same connection twice.
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;
    int exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
    // Every row of a query, its columns joined with '|'.
    std::vector<std::string> rows(const std::string& sql) {
        std::vector<std::string> out;
        sqlite3_stmt* s = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
        // When the statement does not compile, s stays null: the failure is already recorded, the
        // loop is skipped, and finalizing a null statement does nothing.
        while (s && sqlite3_step(s) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                // SQLite turns numbers into text here and gives a null pointer for an SQL NULL, so
                // a row with key Music and value -5 comes out as "Music|-5".
                const unsigned char* t = sqlite3_column_text(s, c);
                row += (c ? "|" : "") + std::string(t ? reinterpret_cast<const char*>(t) : "NULL");
            }
            out.push_back(row);
        }
        sqlite3_finalize(s);
        return out;
    }
    std::string one(const std::string& sql) {
        auto r = rows(sql);
        return r.empty() ? "<none>" : r[0];
    }
    // Lent for calls that need the connection itself; RawDb still owns and closes it.
    sqlite3* handle() { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// Binary, so that contents compare byte for byte. A file that cannot be opened reads as an empty
// string.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Other log lines do not count. The result is a copy, so a test that wants the later ones must
// call again.
std::vector<std::string> warnings(const engine::log::Capture& capture) {
    std::vector<std::string> w;
    for (const auto& line : capture.lines)
        if (line.rfind("warning: ", 0) == 0) w.push_back(line);
    return w;
}

// Names in the folder that the store set aside.
std::vector<fs::path> corruptCopies(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        // A write-ahead log or shared-memory file set aside with its database belongs to the same
        // copy, so one broken store counts as one entry.
        if (name.find(".corrupt-") != std::string::npos && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            out.push_back(e.path());
    }
    return out;
}

// Gives each test a folder of its own and a path inside it. The file itself is not made, so the
// test decides what the store finds there.
class PrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        // mkdtemp replaces the X's in the string it is given, so afterwards pattern holds the real
        // name.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        path_ = (dir_ / "prefs.sqlite").string();
    }
    void TearDown() override {
        // With an error code a failed clean-up does not throw out of TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
    std::string path_;
};

// ---- basic operations ----

TEST_F(PrefsStoreTest, MissingKeysGiveTheirDefault) {
    PrefsStore store(path_);
    EXPECT_TRUE(store.isPersistent());
    EXPECT_EQ(store.path(), path_);
    EXPECT_EQ(store.getInt("coin"), 0);
    EXPECT_EQ(store.getInt("coin", 250), 250);
    EXPECT_EQ(store.getInt("coin", INT_MIN), INT_MIN);
    // Three reads with defaults came before, so this also shows that reading does not create the
    // entry.
    EXPECT_FALSE(store.hasKey("coin"));
    store.setInt("coin", 0);
    EXPECT_TRUE(store.hasKey("coin")); // a stored 0 is not a missing key
    EXPECT_EQ(store.getInt("coin", 250), 0);
    // A default-constructed view has no characters and no pointer: it is the empty key, not NULL.
    store.setInt(std::string_view(), 9);
    EXPECT_EQ(store.getInt(""), 9);
    EXPECT_TRUE(store.hasKey(std::string_view()));
    RawDb raw(path_);
    // SQLite lets a TEXT PRIMARY KEY column hold NULL, so the schema would not refuse such a row
    // and it has to be looked for.
    EXPECT_EQ(raw.one("SELECT count(*) FROM prefs WHERE key IS NULL"), "0");
}

TEST_F(PrefsStoreTest, ValuesRoundTripAndSurviveReopen) {
    struct Case {
        std::string key;
        int value;
    };
    const std::vector<Case> cases = {
        {"coin", 1500},
        {"Coin", -1}, // keys are case-sensitive: three distinct entries
        {"COIN", INT_MIN},
        {"charNum", INT_MAX},
        {"", 7},             // the empty key is a key like any other
        {"lang ключ é", 42}, // UTF-8
        {"x'); DROP TABLE prefs; --", 3},
        {"3_7", -123456789},
    };
    {
        PrefsStore store(path_);
        // All entries are written before the first is read back; if two keys such as coin and Coin
        // fell together, the later write would spoil the earlier value.
        for (const auto& c : cases)
            store.setInt(c.key, c.value);
        for (const auto& c : cases)
            EXPECT_EQ(store.getInt(c.key, 99), c.value) << c.key;
    }
    engine::log::Capture capture;
    PrefsStore reopened(path_);
    EXPECT_TRUE(warnings(capture).empty());
    for (const auto& c : cases) {
        EXPECT_TRUE(reopened.hasKey(c.key)) << c.key;
        EXPECT_EQ(reopened.getInt(c.key, 99), c.value) << c.key;
    }
    EXPECT_FALSE(reopened.hasKey("coIn"));
    RawDb raw(path_);
    // Exactly eight rows, so nothing was merged or added, and the key with SQL in it was stored as
    // text and not run.
    EXPECT_EQ(raw.one("SELECT count(*) FROM prefs"), std::to_string(cases.size()));
    EXPECT_EQ(raw.one("SELECT value FROM prefs WHERE key = 'COIN'"), std::to_string(INT_MIN));
}

TEST_F(PrefsStoreTest, OverwriteKeepsOneEntry) {
    PrefsStore store(path_);
    store.setInt("Music", 1);
    store.setInt("Music", 0);
    store.setInt("Music", -5);
    EXPECT_EQ(store.getInt("Music", 1), -5);
    RawDb raw(path_);
    // Read over another connection while the store is still open: three writes have left a single
    // row with the last value.
    EXPECT_EQ(raw.rows("SELECT key, value FROM prefs"), std::vector<std::string>{"Music|-5"});
}

TEST_F(PrefsStoreTest, DeleteAllEmptiesTheStoreForGood) {
    {
        PrefsStore store(path_);
        store.setInt("coin", 10);
        store.setInt("atkObj3", 1);
        store.deleteAll();
        // Checked on the open store first; reopening below then shows that the entries are gone
        // from the file as well.
        EXPECT_FALSE(store.hasKey("coin"));
        EXPECT_EQ(store.getInt("atkObj3", -1), -1);
        store.setInt("lang", 2); // still usable
    }
    PrefsStore reopened(path_);
    EXPECT_EQ(reopened.all(), (std::vector<std::pair<std::string, int>>{{"lang", 2}}));
}

TEST_F(PrefsStoreTest, AllIsSortedByKeyBytes) {
    PrefsStore store(path_);
    store.setInt("b", 2);
    store.setInt("a", 1);
    store.setInt("B", 3);
    store.setInt("a1", 4);
    // Capital B is byte 0x42 and comes before a, 0x61; a comes before a1 because a prefix sorts
    // first. An order that ignores case would put B next to b.
    EXPECT_EQ(store.all(),
              (std::vector<std::pair<std::string, int>>{{"B", 3}, {"a", 1}, {"a1", 4}, {"b", 2}}));
}

TEST_F(PrefsStoreTest, FileHasTheExactSchemaInWalMode) {
    { PrefsStore store(path_); }
    // The store above was opened and closed without a write, so opening alone must have made the
    // table.
    RawDb raw(path_);
    EXPECT_EQ(raw.rows("SELECT type, name, sql FROM sqlite_schema WHERE type = 'table'"),
              std::vector<std::string>{std::string("table|prefs|") + kSchema});
    EXPECT_EQ(raw.one("PRAGMA journal_mode"), "wal"); // WAL is recorded in the file itself
}

TEST_F(PrefsStoreTest, SetManyWritesEveryKey) {
    PrefsStore store(path_);
    store.setInt("coin", 1000);
    const std::vector<std::pair<std::string, int>> purchase = {{"coin", 700}, {"3_7", 1}, {"S_3", 7}};
    EXPECT_TRUE(store.setMany(purchase));
    EXPECT_TRUE(store.setMany({})); // nothing to do, nothing to break
    // Opened while the first store is still alive, so the values must come from the file and not
    // from the first store's memory.
    PrefsStore other(path_);
    EXPECT_EQ(other.getInt("coin"), 700);
    EXPECT_EQ(other.getInt("3_7"), 1);
    EXPECT_EQ(other.getInt("S_3"), 7);
}

TEST_F(PrefsStoreTest, SetManyFailingHalfwayChangesNothing) {
    PrefsStore store(path_);
    store.setInt("coin", 1000);
    {
        // Something outside the game that refuses one of the keys, so the second write of the
        // transaction fails after the first succeeded.
        RawDb raw(path_);
        // ABORT undoes only the statement that failed and leaves the transaction open. The coin
        // written just before goes back to 1000 only if the whole transaction is rolled back.
        ASSERT_EQ(raw.exec("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = '3_7' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
                  SQLITE_OK);
    }
    engine::log::Capture capture;
    const std::vector<std::pair<std::string, int>> purchase = {{"coin", 700}, {"3_7", 1}};
    EXPECT_FALSE(store.setMany(purchase));
    EXPECT_EQ(warnings(capture).size(), 1u);
    EXPECT_TRUE(capture.contains("refused"));
    EXPECT_EQ(store.getInt("coin"), 1000);
    EXPECT_FALSE(store.hasKey("3_7"));
    // The transaction is closed: the store and other writers carry on.
    store.setInt("coin", 900);
    RawDb raw(path_);
    // If the store still held the write lock, this insert would wait its two seconds and then
    // fail.
    EXPECT_EQ(raw.exec("INSERT INTO prefs VALUES('tool', 1)"), SQLITE_OK);
    EXPECT_EQ(raw.one("SELECT value FROM prefs WHERE key = 'coin'"), "900");
}

TEST_F(PrefsStoreTest, WriteBlockedByAnotherWriterWarnsAndRecovers) {
    PrefsStore store(path_);
    store.setInt("coin", 5);
    RawDb tool(path_);
    // IMMEDIATE takes the write lock at once, without a change to the data; in WAL mode readers
    // are not held up by it.
    ASSERT_EQ(tool.exec("BEGIN IMMEDIATE"), SQLITE_OK);
    engine::log::Capture capture;
    store.setInt("coin", 6);
    const std::vector<std::pair<std::string, int>> purchase = {{"coin", 1}, {"item", 1}};
    store.setMany(purchase);
    // One warning for each failed call, not for each key: setInt and setMany make two, though
    // three values were refused.
    EXPECT_EQ(warnings(capture).size(), 2u);
    EXPECT_TRUE(capture.contains("locked"));
    EXPECT_EQ(store.getInt("coin"), 5); // reads go on while the other writer holds the lock
    ASSERT_EQ(tool.exec("COMMIT"), SQLITE_OK);
    store.setMany(purchase);
    EXPECT_EQ(store.getInt("coin"), 1);
    EXPECT_EQ(store.getInt("item"), 1);
    // The count has not moved, so the repeated purchase went through without a complaint.
    EXPECT_EQ(warnings(capture).size(), 2u);
}

TEST_F(PrefsStoreTest, ValuesThatAreNotInt32ReadAsTheDefault) {
    {
        PrefsStore store(path_);
        store.setInt("good", 4);
    }
    struct Case {
        const char* key;
        const char* sqlValue;
    };
    // The column is declared INTEGER, but an ordinary SQLite table still stores text, fractions
    // and blobs that do not convert. The two long integers lie one step outside the 32-bit range
    // on either side.
    const Case cases[] = {
        {"text", "'abc'"},       {"real", "1.5"},     {"huge", "2147483648"},
        {"tiny", "-2147483649"}, {"blob", "x'0102'"}, {"big real", "1e300"},
    };
    {
        RawDb raw(path_);
        for (const auto& c : cases)
            ASSERT_EQ(raw.exec(std::string("INSERT INTO prefs VALUES('") + c.key + "', " + c.sqlValue + ")"),
                      SQLITE_OK)
                << c.key;
    }
    engine::log::Capture capture;
    PrefsStore store(path_);
    EXPECT_TRUE(store.isPersistent());
    EXPECT_TRUE(warnings(capture).empty()) << "odd values are not a corrupt file";
    for (const auto& c : cases) {
        const size_t before = warnings(capture).size();
        EXPECT_EQ(store.getInt(c.key, -77), -77) << c.key;
        // The entry exists even though its value cannot be used, and asking for it adds no
        // warning: the count below allows one for both calls.
        EXPECT_TRUE(store.hasKey(c.key)) << c.key;
        EXPECT_EQ(warnings(capture).size(), before + 1) << c.key;
    }
    EXPECT_EQ(store.getInt("good"), 4);
    // The listing keeps the good entry and names each odd one.
    const size_t before = warnings(capture).size();
    EXPECT_EQ(store.all(), (std::vector<std::pair<std::string, int>>{{"good", 4}}));
    // Six odd entries, six more warnings; the good one adds none.
    EXPECT_EQ(warnings(capture).size(), before + std::size(cases));
    // Writing a proper value repairs the entry.
    store.setInt("text", 12);
    EXPECT_EQ(store.getInt("text", -77), 12);
}

// ---- where the store lives and what happens when it cannot ----

void makeDb(const std::string& path, const std::vector<std::string>& statements) {
    // The connection closes when the helper returns, so nothing here holds the file when a store
    // opens it.
    RawDb raw(path);
    for (const auto& s : statements)
        ASSERT_EQ(raw.exec(s), SQLITE_OK) << s;
}

TEST_F(PrefsStoreTest, CreatesMissingFolders) {
    const std::string nested = (dir_ / "a" / "b" / "prefs.sqlite").string();
    PrefsStore store(nested);
    EXPECT_TRUE(store.isPersistent());
    store.setInt("coin", 3);
    EXPECT_TRUE(fs::is_regular_file(nested));
}

TEST_F(PrefsStoreTest, UnwritablePlaceFallsBackToMemory) {
    // A regular file where the folder should be: nothing can be created there, even as root.
    writeFile(dir_ / "blocker", "not a folder");
    const std::string impossible = (dir_ / "blocker" / "prefs.sqlite").string();
    engine::log::Capture capture;
    PrefsStore store(impossible);
    EXPECT_FALSE(store.isPersistent());
    ASSERT_EQ(warnings(capture).size(), 1u);
    EXPECT_TRUE(capture.contains(impossible));
    // The store still gives the path it was asked for, although nothing is kept there.
    EXPECT_EQ(store.path(), impossible);
    store.setInt("coin", 12);
    const std::vector<std::pair<std::string, int>> purchase = {{"coin", 2}, {"item", 1}};
    store.setMany(purchase);
    EXPECT_EQ(store.getInt("coin"), 2);
    EXPECT_EQ(store.all().size(), 2u);
    EXPECT_EQ(readFile(dir_ / "blocker"), "not a folder");
    // Still the one warning from opening: writes that go to memory do not complain again.
    EXPECT_EQ(warnings(capture).size(), 1u);
}

TEST_F(PrefsStoreTest, OnlyARegularFileIsOpenedAndNothingElseIsMovedOrWrittenBeside) {
    struct Case {
        const char* name;
        std::string path;
        const char* kind; // as the warning names it
    };
    const fs::path folder = dir_ / "store-folder";
    fs::create_directories(folder);
    // Something to lose, so that moving or emptying the folder would be noticed at the end.
    writeFile(folder / "notes.txt", "keep me");
    const fs::path fifo = dir_ / "store-pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // If the machine already has such files beside /dev/null, finding them later says nothing
    // about the store, and the check is left out for the device.
    const bool nullCompanions = fs::exists("/dev/null-journal") || fs::exists("/dev/null-wal");
    const Case cases[] = {
        {"folder", folder.string(), "folder"},
        {"named pipe", fifo.string(), "named pipe"},
        {"device", "/dev/null", "device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::log::Capture capture;
        {
            // The store is closed before the folder is looked at, so files left behind on closing
            // would be found as well.
            PrefsStore store(c.path);
            EXPECT_FALSE(store.isPersistent());
            store.setInt("coin", 40);
            EXPECT_EQ(store.getInt("coin"), 40);
        }
        const auto w = warnings(capture);
        ASSERT_EQ(w.size(), 1u);
        EXPECT_NE(w[0].find(c.path), std::string::npos) << w[0];
        EXPECT_NE(w[0].find(c.kind), std::string::npos) << w[0];
        EXPECT_TRUE(corruptCopies(dir_).empty());
        if (c.path != "/dev/null" || !nullCompanions) {
            for (const char* companion : {"-journal", "-wal", "-shm"})
                EXPECT_FALSE(fs::exists(c.path + companion)) << companion;
        }
    }
    EXPECT_EQ(readFile(folder / "notes.txt"), "keep me");
    EXPECT_TRUE(fs::is_fifo(fifo));
}

// What the store held at the start is read into memory when the file cannot be written; changes stay
// there, with one warning, and the file is left as it was. The body runs in a child process (as an
// unprivileged user when the tests run as root, for whom no file is read-only) and reports what it saw.
std::string inChildProcess(bool unprivileged, const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::string report = "could not drop privileges";
        // The group is changed first, since a process that has given up root may no longer change
        // it. If either call fails, the body does not run and the prepared message is what the
        // parent gets.
        if (!unprivileged || geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0)) report = body();
        if (write(fds[1], report.data(), report.size()) != ssize_t(report.size())) _exit(1);
        // Unlike exit, this skips the exit handlers and output buffers inherited from the test
        // program, which belong to the parent.
        _exit(0);
    }
    // As long as the parent held a write end itself, the read loop would never see the end of the
    // pipe.
    close(fds[1]);
    std::string out;
    char buf[512];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        out.append(buf, size_t(n));
    close(fds[0]);
    // Waits only after the pipe is drained; the other way round, a child with a report too long
    // for the pipe would block on writing while the parent waited for it.
    waitpid(pid, nullptr, 0);
    return out;
}

TEST_F(PrefsStoreTest, AGoodFileThatCannotBeWrittenIsReadIntoMemory) {
    struct Case {
        const char* name;
        bool rollbackMode;    // else made by the store itself, in WAL mode
        bool readOnly;        // the file is mode 0444, opened by an unprivileged user
        bool lockedByAnother; // another program holds the write lock while the store opens
        const char* reason;   // as the warning gives it
    };
    const Case cases[] = {
        {"read-only file", false, true, false, "read-only"},
        {"read-only file in rollback mode", true, true, false, "read-only"},
        {"locked by another writer", true, false, true, "locked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from an empty folder, which also clears the permissions and files of the case
        // before.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        if (c.rollbackMode) {
            makeDb(path_, {"PRAGMA journal_mode=DELETE", kSchema, "INSERT INTO prefs VALUES('coin', 1234)"});
        } else {
            // Gone at the end of this block, so the bytes taken below are those of a closed store.
            PrefsStore maker(path_);
            maker.setInt("coin", 1234);
        }
        const std::string original = readFile(path_);
        if (c.readOnly) {
            // The folder is open to everyone, so it is the mode of the file itself that refuses
            // the write.
            fs::permissions(dir_, fs::perms::all);
            fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        }
        std::unique_ptr<RawDb> other;
        if (c.lockedByAnother) {
            other = std::make_unique<RawDb>(path_);
            // Held until the reset below, which covers the child's whole run. It keeps other
            // writers out while reading stays possible.
            ASSERT_EQ(other->exec("BEGIN IMMEDIATE"), SQLITE_OK);
        }
        // A failed EXPECT in the child would not reach the parent's test result, so the findings
        // are put into one string and compared over here.
        const std::string seen = inChildProcess(c.readOnly, [&] {
            engine::log::Capture capture;
            PrefsStore store(path_);
            std::string report = "persistent " + std::to_string(store.isPersistent()) + ", coin " +
                                 std::to_string(store.getInt("coin"));
            store.setInt("coin", 99);
            const std::vector<std::pair<std::string, int>> purchase = {{"coin", 9}, {"item", 1}};
            store.setMany(purchase);
            report +=
                ", then " + std::to_string(store.getInt("coin")) + " " + std::to_string(store.getInt("item"));
            const auto w = warnings(capture);
            report += ", warnings " + std::to_string(w.size());
            if (w.size() == 1 && w[0].find(path_) != std::string::npos &&
                w[0].find(c.reason) != std::string::npos)
                report += " naming the file and why";
            return report;
        });
        // 1234 comes from the file; 99 and then 9 replace it in memory, and item arrives with the
        // purchase. The single warning covers opening and both writes.
        EXPECT_EQ(seen, "persistent 0, coin 1234, then 9 1, warnings 1 naming the file and why");
        // Ends a transaction that wrote nothing, so the file must still equal the bytes taken at
        // the start.
        other.reset();
        EXPECT_EQ(readFile(path_), original);
        EXPECT_TRUE(corruptCopies(dir_).empty());
    }
}

// ---- broken files are set aside, never lost ----

TEST_F(PrefsStoreTest, BrokenFilesAreKeptAsideAndAFreshStoreStarts) {
    // How to make the file, and whether the store must set it aside (broken) or go on using it.
    struct Case {
        const char* name;
        void (*make)(const std::string& path);
        bool broken;
    };
    const Case cases[] = {
        {"random bytes",
         [](const std::string& p) {
             // A fixed seed gives the same bytes on every run.
             std::mt19937 rng(7);
             std::string bytes(8192, '\0');
             for (char& b : bytes)
                 b = char(rng());
             writeFile(p, bytes);
         },
         true},
        {"text file", [](const std::string& p) { writeFile(p, "coin=100\n"); }, true},
        {"prefs table with other columns",
         [](const std::string& p) {
             makeDb(p, {"CREATE TABLE prefs(k, v)", "INSERT INTO prefs VALUES('coin', 5)"});
         },
         true},
        {"prefs table with an extra column",
         [](const std::string& p) {
             makeDb(p, {"CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL, at INTEGER)"});
         },
         true},
        {"prefs without a primary key",
         [](const std::string& p) { makeDb(p, {"CREATE TABLE prefs(key TEXT, value INTEGER NOT NULL)"}); },
         true},
        {"only another table",
         [](const std::string& p) { makeDb(p, {"CREATE TABLE scores(name TEXT, points INTEGER)"}); }, true},
        {"prefs is a view",
         [](const std::string& p) {
             makeDb(p, {"CREATE TABLE t(key TEXT PRIMARY KEY, value INTEGER NOT NULL)",
                        "CREATE VIEW prefs AS SELECT * FROM t"});
         },
         true},
        {"damaged page",
         [](const std::string& p) {
             // Enough rows to spread the table over more than five pages of 4096 bytes, so that
             // there is a page to damage well behind the first.
             std::vector<std::string> fill = {kSchema, "BEGIN"};
             for (int i = 0; i < 3000; ++i)
                 fill.push_back("INSERT INTO prefs VALUES('key" + std::to_string(i) + "', " +
                                std::to_string(i) + ")");
             fill.push_back("COMMIT");
             makeDb(p, fill);
             std::string bytes = readFile(p);
             ASSERT_GT(bytes.size(), 5u * 4096);
             std::mt19937 rng(3);
             // Bytes 12288 to 12487, the start of the fourth page. The first page, with the header
             // and the schema, stays whole, so the damage cannot be seen there.
             for (size_t i = 3 * 4096; i < 3 * 4096 + 200; ++i)
                 bytes[i] = char(rng());
             writeFile(p, bytes);
         },
         true},
        {"zero bytes", [](const std::string& p) { writeFile(p, ""); }, false},
        {"right schema and other tables",
         [](const std::string& p) {
             makeDb(p, {kSchema, "CREATE TABLE notes(t TEXT)", "INSERT INTO prefs VALUES('keep', 8)"});
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        c.make(path_);
        const std::string original = readFile(path_);

        engine::log::Capture capture;
        {
            PrefsStore store(path_);
            EXPECT_TRUE(store.isPersistent());
            const auto copies = corruptCopies(dir_);
            if (c.broken) {
                ASSERT_EQ(copies.size(), 1u);
                const auto w = warnings(capture);
                ASSERT_EQ(w.size(), 1u);
                // The warning has to name both the store and the copy, so that whoever reads the
                // log can find the old data.
                EXPECT_NE(w[0].find(path_), std::string::npos) << w[0];
                EXPECT_NE(w[0].find(copies[0].string()), std::string::npos) << w[0];
                EXPECT_EQ(copies[0].filename().string().rfind("prefs.sqlite.corrupt-", 0), 0u);
                EXPECT_EQ(readFile(copies[0]), original) << "the set-aside copy must be byte-identical";
                // Nothing is carried over, not even from the file that held a coin entry under
                // other column names.
                EXPECT_FALSE(store.hasKey("coin"));
            } else {
                // To SQLite an empty file is a database with nothing in it yet, and tables beside
                // a proper prefs are tolerated, so neither is moved.
                EXPECT_TRUE(copies.empty());
                EXPECT_TRUE(warnings(capture).empty());
            }
            store.setInt("coin", 31);
        }
        PrefsStore reopened(path_);
        EXPECT_EQ(reopened.getInt("coin"), 31);
        // The same count as before reopening: the fresh store is accepted as it is and not set
        // aside in its turn.
        EXPECT_EQ(warnings(capture).size(), c.broken ? 1u : 0u);
        RawDb raw(path_);
        EXPECT_EQ(raw.one("PRAGMA integrity_check"), "ok");
        EXPECT_EQ(raw.one("SELECT sql FROM sqlite_schema WHERE name = 'prefs'"), kSchema);
    }
}

// What SQLite says about a broken file can run over two lines ("*** in database main ***" and then
// what is wrong) or quote a name out of the file with its control bytes; the warning that sets the
// file aside stays one printable line of the log and keeps what was said.
TEST_F(PrefsStoreTest, WhatSQLiteSaysAboutABrokenFileIsWarnedInOnePrintableLine) {
    const struct {
        const char* name;
        void (*make)(const std::string& path);
        const char* said;
    } cases[] = {
        {"a report over two lines",
         [](const std::string& p) {
             makeDb(p, {kSchema, "INSERT INTO prefs VALUES('coin', 5)"});
             std::string bytes = readFile(p);
             // The eight bytes replaced below end at offset 40.
             ASSERT_GE(bytes.size(), 40u);
             // The header's first freelist page (offset 32) points far past the end, with one free page.
             const char freelist[8] = {0, 1, 0, 0, 0, 0, 0, 1};
             // SQLite's header numbers are big-endian: 0, 1, 0, 0 is page 65536, the number in the
             // expected message, and 0, 0, 0, 1 is the count of one.
             bytes.replace(32, 8, freelist, 8);
             writeFile(p, bytes);
         },
         "integrity check: *** in database main *** Main freelist: invalid page number 65536"},
        {"a name with an escape byte",
         [](const std::string& p) {
             // With writable_schema on, a plain INSERT can add a row to the schema table. char(27)
             // puts the escape byte into the name, and the warning must show it as the four
             // characters \x1b.
             makeDb(p, {kSchema, "PRAGMA writable_schema=ON",
                        "INSERT INTO sqlite_schema VALUES('index', 'sqlite_autoindex_x' || char(27) || '1', "
                        "'x', 2, NULL)"});
         },
         "malformed database schema (sqlite_autoindex_x\\x1b1) - orphan index"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        c.make(path_);
        engine::log::Capture capture;
        PrefsStore store(path_);
        EXPECT_TRUE(store.isPersistent());
        EXPECT_EQ(corruptCopies(dir_).size(), 1u);
        const auto w = warnings(capture);
        ASSERT_EQ(w.size(), 1u);
        EXPECT_NE(w[0].find(c.said), std::string::npos) << w[0];
        // Read as unsigned, so that bytes of 0x80 and above, as in UTF-8 text, do not turn
        // negative and fail the comparison.
        for (unsigned char ch : w[0])
            EXPECT_TRUE(ch >= 0x20 && ch != 0x7f) << "a control byte in: " << w[0];
    }
}

TEST_F(PrefsStoreTest, SetAsideNeverOverwritesAnEarlierCopy) {
    // Copies from earlier starts already hold every name this second (and the next few) could give.
    const long long now = std::time(nullptr);
    std::vector<fs::path> earlier;
    // Takes five names, from now to now + 4, each file holding its own second so that an
    // overwritten one can be recognised.
    for (long long t = now; t < now + 5; ++t) {
        earlier.push_back(path_ + ".corrupt-" + std::to_string(t));
        writeFile(earlier.back(), "earlier " + std::to_string(t));
    }
    for (int round = 0; round < 2; ++round) {
        // The round number at the front tells the two copies apart later.
        writeFile(path_, "garbage " + std::to_string(round) + std::string(600, 'x'));
        engine::log::Capture capture;
        PrefsStore store(path_);
        EXPECT_TRUE(store.isPersistent());
        EXPECT_EQ(warnings(capture).size(), 1u);
    }
    for (size_t i = 0; i < earlier.size(); ++i)
        EXPECT_EQ(readFile(earlier[i]), "earlier " + std::to_string(now + static_cast<long long>(i)));
    std::vector<std::string> suffixed;
    // What remains after leaving out the earlier names are the copies made in the two rounds.
    for (const auto& p : corruptCopies(dir_))
        if (std::find(earlier.begin(), earlier.end(), p) == earlier.end()) suffixed.push_back(readFile(p));
    // Directory order is unspecified; sorted by content, round 0 comes first.
    std::sort(suffixed.begin(), suffixed.end());
    ASSERT_EQ(suffixed.size(), 2u);
    EXPECT_EQ(suffixed[0].substr(0, 9), "garbage 0");
    EXPECT_EQ(suffixed[1].substr(0, 9), "garbage 1");
}

TEST_F(PrefsStoreTest, SetAsideTakesTheWriteAheadLogAlong) {
    // A foreign database whose last writes are still only in its WAL: both files belong together.
    {
        RawDb raw(path_);
        // The last connection to close normally moves the log into the database and deletes it.
        // This switches that off, so the -wal file stays on disk as it would after a crash.
        sqlite3_db_config(raw.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        ASSERT_EQ(raw.one("PRAGMA journal_mode=WAL"), "wal");
        ASSERT_EQ(raw.exec("CREATE TABLE scores(name TEXT)"), SQLITE_OK);
        ASSERT_EQ(raw.exec("INSERT INTO scores VALUES('ann')"), SQLITE_OK);
    }
    ASSERT_TRUE(fs::exists(path_ + "-wal"));
    const std::string mainBytes = readFile(path_);
    const std::string walBytes = readFile(path_ + "-wal");
    ASSERT_FALSE(walBytes.empty());

    engine::log::Capture capture;
    std::string aside;
    {
        PrefsStore store(path_);
        EXPECT_TRUE(store.isPersistent());
        EXPECT_EQ(warnings(capture).size(), 1u);
        const auto copies = corruptCopies(dir_);
        ASSERT_EQ(copies.size(), 1u);
        aside = copies[0].string();
        EXPECT_EQ(readFile(aside), mainBytes);
        // The log must carry the copy's name plus -wal, since that is where SQLite looks for it.
        EXPECT_EQ(readFile(aside + "-wal"), walBytes);
        store.setInt("coin", 1);
    }
    RawDb fresh(path_);
    // Only the store's own table and the index SQLite makes for its text primary key: nothing of
    // the foreign database has come through an old log.
    EXPECT_EQ(fresh.rows("SELECT name FROM sqlite_schema"),
              (std::vector<std::string>{"prefs", "sqlite_autoindex_prefs_1"}));
    RawDb kept(aside);
    // Opened under its new name the copy still gives its row, so database and log were moved as a
    // matching pair.
    EXPECT_EQ(kept.one("SELECT name FROM scores"), "ann");
}

// ---- kill the writer at random moments ----

struct Acks {
    // -1 means that none was acknowledged; numbering starts at 0, so 0 is a real write.
    int counter = -1;  // last acknowledged setInt
    int purchase = -1; // last acknowledged setMany
    // Lines that are neither an acknowledgement nor the ready line, such as the one runAndKill
    // adds for a writer that was not killed.
    std::vector<std::string> problems;
};

Acks parseAcks(const std::string& text) {
    // Each "S n" or "P n" replaces the one before, so the last of each kind stays: ready, S 0, P
    // 0, S 1 gives counter 1 and purchase 0.
    Acks acks;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("S ", 0) == 0)
            acks.counter = std::stoi(line.substr(2));
        else if (line.rfind("P ", 0) == 0)
            acks.purchase = std::stoi(line.substr(2));
        else if (line != "ready")
            acks.problems.push_back(line);
    }
    // A kill between write() calls never splits a line; a partial last line would parse above anyway.
    return acks;
}

// Runs the writer, kills it after `delay`, returns everything it acknowledged. With `afterFirstPurchase`
// the delay starts once the writer has acknowledged its first purchase, so that the kill falls among
// writes however slowly the writer starts and syncs (a sanitizer build or a busy disk is many times
// slower).
std::string runAndKill(const std::string& path, int round, std::chrono::microseconds delay,
                       bool afterFirstPurchase) {
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    const std::string writer = RR_BINARY_DIR "/tests/store_crash_writer";
    // Built before the fork, so that the child has only its descriptors to arrange before it
    // becomes the writer.
    const std::string roundText = std::to_string(round);
    const pid_t pid = fork();
    if (pid == 0) {
        // The writer's standard output becomes the pipe, which is how its acknowledgements get
        // here.
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execl(writer.c_str(), writer.c_str(), path.c_str(), roundText.c_str(), static_cast<char*>(nullptr));
        // Reached only when the writer could not be started.
        _exit(127);
    }
    close(fds[1]);
    std::string out;
    char buf[4096];
    if (afterFirstPurchase) {
        // A limit, so that a writer that never gets to its first purchase cannot hang the test.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (out.find("P 0\n") == std::string::npos && std::chrono::steady_clock::now() < giveUp) {
            pollfd p{fds[0], POLLIN, 0};
            // Waits at most 100 ms at a time, so the limit is checked even when nothing arrives.
            if (poll(&p, 1, 100) <= 0) continue;
            const ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0) break;
            out.append(buf, size_t(n));
        }
    }
    const auto deadline = std::chrono::steady_clock::now() + delay;
    for (;;) {
        // Cut down to whole milliseconds: with 0.7 ms left this is 0, the loop ends, and the busy
        // wait below covers the rest. Reading in the meantime also keeps the pipe from filling up
        // and stalling the writer.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, int(left.count())) <= 0) continue;
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        out.append(buf, size_t(n));
    }
    // Busy-wait the last sub-millisecond so kills land anywhere inside a write, not only between them.
    while (std::chrono::steady_clock::now() < deadline) {
    }
    // SIGKILL cannot be caught, so the writer gets no chance to close its store or finish a write.
    kill(pid, SIGKILL);
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0)
        out.append(buf, size_t(n)); // acks already in the pipe
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A writer that ended in another way was not interrupted by this kill; the added line lands
    // among the problems and fails the round.
    if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL))
        out += "writer ended by itself, status " + std::to_string(status) + "\n";
    return out;
}

TEST_F(PrefsStoreTest, KilledWriterNeverLosesAcknowledgedWritesNorHalfAPurchase) {
    ASSERT_TRUE(fs::exists(RR_BINARY_DIR "/tests/store_crash_writer"));
    const unsigned seed = std::random_device{}();
    // A failure prints the seed, from which the same delays can be drawn again; where exactly a
    // kill lands still depends on timing.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    // Up to 40 ms: the first milliseconds fall on start-up (creating the file), the rest on writes.
    std::uniform_int_distribution<int> delayUs(200, 40000);

    constexpr int kRounds = 50;
    // Kept for all rounds, because they share one file and each round checks the earlier ones
    // again: a later crash must not take away what an earlier round had acknowledged.
    std::vector<Acks> acked;
    // The 25 odd rounds wait for a purchase before the delay starts, so the 50 / 3 = 16 asked for
    // at the end does not hang on lucky timing.
    int roundsWithPurchases = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Even rounds also kill during start-up; odd ones always among the writes.
        const Acks acks =
            parseAcks(runAndKill(path_, round, std::chrono::microseconds(delayUs(rng)), round % 2 == 1));
        // The message is evaluated only when the expectation fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(acks.problems.empty()) << acks.problems.front();
        acked.push_back(acks);
        if (acks.purchase >= 0) ++roundsWithPurchases;

        {
            // Closed again before the store opens. If the kill came before the file was made, this
            // connection sees an empty database, which also passes the check.
            RawDb raw(path_);
            ASSERT_EQ(raw.one("PRAGMA integrity_check"), "ok");
        }
        engine::log::Capture capture;
        PrefsStore store(path_);
        ASSERT_TRUE(store.isPersistent());
        ASSERT_TRUE(warnings(capture).empty()) << warnings(capture).front();
        std::map<std::string, int> values;
        for (const auto& [k, v] : store.all())
            values[k] = v;

        for (int r = 0; r <= round; ++r) {
            SCOPED_TRACE("checking round " + std::to_string(r));
            // The dot keeps round 1 from matching the keys of round 10.
            const std::string prefix = "r" + std::to_string(r) + ".";
            // The coin value falls by one with each purchase and so tells which came last: 99997
            // gives 100000 - 99997 = 3, and a missing key gives -1.
            const auto coin = values.find(prefix + "coin");
            const auto counter = values.find(prefix + "counter");
            // The newest purchase that landed, whether or not its acknowledgement made it out.
            const int last = coin == values.end() ? -1 : 100000 - coin->second;
            // It may be higher: a purchase can be in the file although the kill came before its
            // acknowledgement was sent.
            EXPECT_GE(last, acked[r].purchase);
            if (acked[r].counter >= 0) {
                ASSERT_NE(counter, values.end());
                EXPECT_GE(counter->second, acked[r].counter);
            }
            // Writes land in program order: counter i, then purchase i, then counter i + 1.
            if (last >= 0) {
                // With purchase 3 as the last, the counter is 3, or 4 if the kill came between the
                // next counter and its purchase.
                ASSERT_NE(counter, values.end());
                EXPECT_TRUE(counter->second == last || counter->second == last + 1) << counter->second;
            }
            // Items 0..last are owned, and nothing beyond: no item without its coins, no coins without it.
            int items = 0;
            for (const auto& [k, v] : values)
                if (k.rfind(prefix + "item_", 0) == 0) ++items;
            // With no purchase last is -1, and no item may exist. The loop below then looks for
            // each number, so a gap cannot be hidden by an item too many.
            EXPECT_EQ(items, last + 1);
            for (int i = 0; i <= last; ++i)
                EXPECT_EQ(values.count(prefix + "item_" + std::to_string(i)), 1u)
                    << "item " << i << " missing";
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A test whose kills all land before the first write proves nothing.
    EXPECT_GE(roundsWithPurchases, kRounds / 3);
    // No kill in any round left a file that the store took for broken.
    EXPECT_TRUE(corruptCopies(dir_).empty());
    std::printf("[ crash    ] %d kills, %d with purchases acknowledged, %.1f s\n", kRounds,
                roundsWithPurchases, seconds);
}

} // namespace

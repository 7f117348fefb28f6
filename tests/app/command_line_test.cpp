// Every input a run can fail on, against every kind of save the run may find: the game exits with 2,
// names what is wrong, and leaves the save folder exactly as it was (a missing save stays missing,
// with no journal or write-ahead log beside it; nothing is renamed aside).
#include "app/command_line.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps every byte as it is on disk, which the before-and-after comparison relies on.
// A file that cannot be opened reads as an empty string.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// A folder and everything under it: each name with its kind, and a regular file's bytes.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
    auto kindOf = [](const fs::path& p) -> std::string {
        std::error_code ec;
        // The status is that of the entry itself, not of what a link points to, so a symbolic link
        // ends up as "other". The error code keeps a missing path from throwing; it becomes
        // "nothing".
        const fs::file_status status = fs::symlink_status(p, ec);
        if (fs::is_regular_file(status)) return "file: " + readFile(p);
        if (fs::is_directory(status)) return "folder";
        // A pipe is only named, not read: opening one that has no writer would block the test.
        if (fs::is_fifo(status)) return "named pipe";
        return fs::exists(status) ? "other" : "nothing";
    };
    // The folder has an entry of its own, ".", so a folder that has vanished differs from one that
    // is merely empty.
    std::map<std::string, std::string> out{{".", kindOf(dir)}};
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(dir, ec)))
        for (const auto& e : fs::recursive_directory_iterator(dir, ec))
            out[fs::relative(e.path(), dir).string()] = kindOf(e.path());
    return out;
}

// A snapshot in a line: names, with a file's size in place of its bytes.
std::string describe(const std::map<std::string, std::string>& snapshot) {
    std::string out;
    // The 6 is the length of the "file: " prefix: a kind of "file: abc" has 9 characters and is
    // described as 3 bytes.
    for (const auto& [name, kind] : snapshot)
        out +=
            name + " (" +
            (kind.rfind("file: ", 0) == 0 ? "file of " + std::to_string(kind.size() - 6) + " bytes" : kind) +
            ") ";
    return out;
}

// The status stays -1 unless the command exits normally, so a run that was never started cannot
// pass for one that returned a code.
struct GameRun {
    int status = -1;
    std::string err;
};

// The real game, headless; `timeout` turns a run that would wait forever into a failure.
GameRun runGame(const std::string& env, const std::string& args, const fs::path& errFile) {
    // The pieces go into a shell line unquoted, so paths and arguments must hold no spaces or
    // shell characters. `env` comes first because it is a variable assignment for the command, or
    // empty. After 60 s timeout asks the game to stop, and 5 s later kills it; its own exit code
    // for that is not 2, so the test fails.
    const std::string cmd = env + " timeout -k 5 60 " + std::string(RR_BINARY_DIR) +
                            "/app/ragdoll-range --headless " + args + " </dev/null >/dev/null 2>" +
                            errFile.string();
    const int raw = std::system(cmd.c_str());
    GameRun run;
    // std::system returns a wait status, not the exit code itself, so the code has to be unpacked
    // from it.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.err = readFile(errFile);
    return run;
}

// Paths for one run. Standard error is also written under `root`, outside `saves`, so that it does
// not show up in the snapshots of the save folder.
struct Fixture {
    fs::path root;  // holds the inputs below and the save folder
    fs::path saves; // the save folder: prefs.sqlite, or nothing
    fs::path save() const { return saves / "prefs.sqlite"; }
    fs::path script() const { return root / "one-frame.txt"; }
    fs::path scriptFolder() const { return root / "scripts"; }
    fs::path brokenData() const { return root / "broken-data"; }
    fs::path fifo() const { return saves / "prefs.fifo"; }
};

// `make` is given a path in a folder that already exists, and either creates the save there or
// leaves it missing.
struct SaveKind {
    const char* name;
    void (*make)(const fs::path& save);
};

// SQLite records write-ahead mode in the database file, so a run that switched this save over
// would change its bytes and show in the snapshot. The ASSERT macros need a function returning
// void, and a failure leaves only this function, not the test that called it.
void makeRollbackModeSave(const fs::path& save) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(save.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode=DELETE;"
                           "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                           "INSERT INTO prefs VALUES('coin', 1234), ('Music', 7);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// The corrupt save is 5015 bytes long: the 15 characters that open a real SQLite file, then 5000
// copies of one filler byte where the rest of the header belongs.
const SaveKind kSaves[] = {
    {"missing", [](const fs::path&) {}},
    {"rollback mode", makeRollbackModeSave},
    {"corrupt", [](const fs::path& save) { writeFile(save, "SQLite format 3" + std::string(5000, '\x5a')); }},
};

// The texts are functions of the fixture because its paths are known only once the temporary
// folder has been made. They are plain function pointers, so the lambdas in the table must capture
// nothing.
struct BadInput {
    const char* name;
    std::string (*env)(const Fixture&);
    std::string (*args)(const Fixture&);
    std::string (*named)(const Fixture&); // what the message must name
};

std::string noEnv(const Fixture&) {
    return "";
}

// For the rows whose fault lies elsewhere; the rows that test the store path pass a --prefs of
// their own.
std::string withSave(const Fixture& f, const std::string& more) {
    return "--prefs " + f.save().string() + " " + more;
}

// Each row spoils one input and gives a usable script where the script is not the fault, so the
// message can be tied to that input. Some expected texts begin inside the quoted path and run on
// past its closing quote, which also checks the reason given.
const BadInput kInputs[] = {
    {"unknown scene", noEnv,
     [](const Fixture& f) { return withSave(f, "--scene nosuch --script " + f.script().string()); },
     [](const Fixture&) { return std::string("nosuch"); }},
    {"weapon out of range", noEnv,
     [](const Fixture& f) { return withSave(f, "--weapon 9999 --script " + f.script().string()); },
     [](const Fixture&) { return std::string("9999"); }},
    {"missing script", noEnv, [](const Fixture& f) { return withSave(f, "--script /nonexistent"); },
     [](const Fixture&) { return std::string("/nonexistent"); }},
    {"script is a folder", noEnv,
     [](const Fixture& f) { return withSave(f, "--script " + f.scriptFolder().string()); },
     [](const Fixture& f) { return f.scriptFolder().string() + "' is a folder"; }},
    {"broken catalogue", [](const Fixture& f) { return "RR_DATA_DIR=" + f.brokenData().string(); },
     [](const Fixture& f) { return withSave(f, "--script " + f.script().string()); },
     [](const Fixture&) { return std::string("accessories.json"); }},
    {"store path is a folder", noEnv,
     [](const Fixture& f) { return "--prefs " + f.saves.string() + " --script " + f.script().string(); },
     [](const Fixture& f) { return f.saves.string() + "': it is a folder"; }},
    {"store path is a pipe", noEnv,
     [](const Fixture& f) { return "--prefs " + f.fifo().string() + " --script " + f.script().string(); },
     [](const Fixture& f) { return f.fifo().string() + "': it is a named pipe"; }},
    {"store path is a device", noEnv,
     [](const Fixture& f) { return "--prefs /dev/null --script " + f.script().string(); },
     [](const Fixture&) { return std::string("/dev/null': it is a device"); }},
};

// Runs 3 saves against 8 inputs, 24 games in all, each in a fresh folder so that no run sees what
// another left behind.
TEST(CommandLineTable, EveryFailingInputExitsWithTwoAndLeavesTheSaveAsItWas) {
    // SQLite names its companion files by adding to the database's name, so opening /dev/null as a
    // store could leave these two. If either was there beforehand, it proves nothing about the
    // game and the check is skipped.
    const bool nullCompanions = fs::exists("/dev/null-journal") || fs::exists("/dev/null-wal");
    for (const SaveKind& save : kSaves) {
        for (const BadInput& input : kInputs) {
            SCOPED_TRACE(std::string(input.name) + ", save " + save.name);
            std::string pattern = (fs::temp_directory_path() / "rr-command-line-XXXXXX").string();
            // mkdtemp writes the real name over the X's in place, so `pattern` holds the folder's
            // path from here on.
            ASSERT_NE(mkdtemp(pattern.data()), nullptr);
            Fixture f{pattern, fs::path(pattern) / "saves"};
            fs::create_directories(f.saves);
            fs::create_directories(f.scriptFolder());
            writeFile(f.script(), "frames 1\n");
            fs::create_directories(f.brokenData());
            // The array and the object are never closed, so this cannot parse as JSON.
            writeFile(f.brokenData() / "accessories.json", "{\"hats\": [");
            ASSERT_EQ(mkfifo(f.fifo().c_str(), 0600), 0);
            save.make(f.save());
            // Taken after the pipe and the save are in place, so that any later difference comes
            // from the run.
            const auto before = snapshot(f.saves);

            const GameRun run = runGame(input.env(f), input.args(f), f.root / "stderr.txt");
            EXPECT_EQ(run.status, 2) << run.err;
            EXPECT_NE(run.err.find(input.named(f)), std::string::npos) << run.err;
            const auto after = snapshot(f.saves);
            // Compared as a plain condition, so that a failure prints names and sizes instead of
            // whole databases. A change that keeps a file's size still fails, though both
            // descriptions then read alike.
            EXPECT_TRUE(after == before) << describe(before) << "became " << describe(after);
            if (!nullCompanions) {
                EXPECT_FALSE(fs::exists("/dev/null-journal"));
                EXPECT_FALSE(fs::exists("/dev/null-wal"));
            }
            fs::remove_all(f.root);
        }
    }
}

// What the player typed comes back in the message with its control bytes escaped, so that an escape
// sequence or a line break in an argument neither acts on the terminal nor splits the message.
TEST(CommandLine, AnArgumentIsEchoedWithItsControlBytesEscaped) {
    // A control byte is expected as four visible characters: the line break in "4\n2" comes back
    // as \x0a, so three bytes become six characters between the quotes.
    const struct {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"--he\x14"}, "unknown argument '--he\\x14'"},
        {{"--seed", "4\n2"}, "--seed needs a whole number >= 0, got '4\\x0a2'"},
        {{"--weapon", "\x1b[2J"}, "--weapon needs an index >= 0, got '\\x1b[2J'"},
        {{"--screenshot", "a.png", "--after", "1\x7f"}, "--after needs seconds >= 0, got '1\\x7f'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(app::parseCommandLine(c.args).error, c.error);
    }
    app::Options named;
    named.script = "missing\r.txt";
    // rfind from position 0 matches only at the start; the reason after the colon is left open.
    EXPECT_EQ(app::checkNamedFiles(named).rfind("cannot read script 'missing\\x0d.txt': ", 0), 0u)
        << app::checkNamedFiles(named);
}

} // namespace

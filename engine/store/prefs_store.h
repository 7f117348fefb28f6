// The game's persistent preferences: string keys to 32-bit integers in one SQLite file. Every write
// is committed before it returns, several keys can change in one transaction, and a broken file is
// set aside (never deleted) so the game always starts with a working store.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsStore {
public:
    // Opens or creates the store; never throws. A regular file that cannot be opened, is not a
    // database, fails its integrity check or has another schema is renamed to
    // "<path>.corrupt-<unix time>[-n]" with one warning and a fresh store takes its place. A good file
    // that cannot be written (read-only, or locked by another program) is read into memory. When no
    // file can be used at all (a folder, a pipe or a device at the path, or nowhere to create one)
    // the store starts empty in memory. Either way isPersistent() is false, one warning says so, and
    // the game still runs; nothing at the path is touched.
    explicit PrefsStore(std::string path);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int getInt(std::string_view key, int defaultValue) const;
    int getInt(std::string_view key) const { return getInt(key, 0); }
    void setInt(std::string_view key, int value);
    bool hasKey(std::string_view key) const;
    void deleteAll();
    // All or nothing: a purchase (coins down, item owned) never lands half done. True when every
    // value was committed; false, with a warning, when none was.
    bool setMany(std::span<const std::pair<std::string, int>> values);
    // Sorted by key.
    std::vector<std::pair<std::string, int>> all() const;

    // Why nothing at `path` can ever be a store: something is there (symbolic links followed) that is
    // not a regular file. Empty when a regular file or nothing is there.
    static std::string unusablePathReason(const std::string& path);

    const std::string& path() const { return path_; }
    bool isPersistent() const { return persistent_; }

private:
    // unusable: a broken file to set aside; readOnly: a good file, still open, that cannot be written.
    enum class OpenResult { ok, unusable, readOnly, failed };
    OpenResult openFile(std::string& reason);
    void openMemory();
    bool copyIntoMemory(std::string& error);
    bool prepareStatements();
    void closeDb();
    bool upsert(std::string_view key, int value);
    bool exec(sqlite3_stmt* statement);
    void warnWrite(std::string_view what) const;

    std::string path_;
    bool persistent_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    sqlite3_stmt* list_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
};

} // namespace engine

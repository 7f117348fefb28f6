// Latency of one committed preference write on a real file, and what the durability choice costs:
// the store commits with synchronous=FULL; the same statement on a raw connection with FULL and NORMAL
// gives the ratio (the machines are shared, so the ratio is the figure to compare, not the times).
#include "engine/core/log.h"
#include "engine/store/prefs_store.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A fresh folder on the temp filesystem (a real disk here: fsync is measured, not skipped).
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "bench-store-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    std::string file(const char* name) const { return (fs::path(path_) / name).string(); }
    bool ok() const { return !path_.empty(); }

private:
    std::string path_;
};

void BM_PrefsStoreSetInt(benchmark::State& state) {
    TempFolder folder;
    engine::PrefsStore store(folder.file("prefs.sqlite"));
    if (!folder.ok() || !store.isPersistent()) state.SkipWithError("no temp store");
    int i = 0;
    for (auto _ : state)
        store.setInt("coin", ++i);
}
BENCHMARK(BM_PrefsStoreSetInt)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_PrefsStoreSetManyPurchase(benchmark::State& state) {
    TempFolder folder;
    engine::PrefsStore store(folder.file("prefs.sqlite"));
    if (!folder.ok() || !store.isPersistent()) state.SkipWithError("no temp store");
    int i = 0;
    std::vector<std::pair<std::string, int>> purchase = {{"coin", 0}, {"3_0", 1}};
    for (auto _ : state) {
        purchase[0].second = 100000 - ++i;
        purchase[1].first = "3_" + std::to_string(i % 64);
        store.setMany(purchase);
    }
}
BENCHMARK(BM_PrefsStoreSetManyPurchase)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_PrefsStoreGetInt(benchmark::State& state) {
    TempFolder folder;
    engine::PrefsStore store(folder.file("prefs.sqlite"));
    store.setInt("coin", 5);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.getInt("coin"));
}
BENCHMARK(BM_PrefsStoreGetInt)->Unit(benchmark::kMicrosecond);

// The store's own upsert on a bare WAL connection, with the synchronous mode as the argument.
void BM_RawCommit(benchmark::State& state, const char* synchronous) {
    TempFolder folder;
    sqlite3* db = nullptr;
    sqlite3_stmt* put = nullptr;
    const std::string pragma = std::string("PRAGMA journal_mode=WAL; PRAGMA synchronous=") + synchronous +
                               "; CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)";
    if (!folder.ok() || sqlite3_open(folder.file("raw.sqlite").c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db, pragma.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db,
                           "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, &put, nullptr) != SQLITE_OK) {
        state.SkipWithError("cannot set up a raw connection");
    }
    int i = 0;
    for (auto _ : state) {
        sqlite3_bind_text(put, 1, "coin", 4, SQLITE_STATIC);
        sqlite3_bind_int(put, 2, ++i);
        if (sqlite3_step(put) != SQLITE_DONE) state.SkipWithError("write failed");
        sqlite3_reset(put);
    }
    sqlite3_finalize(put);
    sqlite3_close(db);
}
BENCHMARK_CAPTURE(BM_RawCommit, FULL, "FULL")->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK_CAPTURE(BM_RawCommit, NORMAL, "NORMAL")->Unit(benchmark::kMicrosecond)->MinTime(0.5);

// Prints the usual table, then the ratios the comparison is about.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colour only on a terminal, so logs and CI output stay plain text.
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

// The time of the benchmark with this name, whatever options were appended to it ("/min_time:...").
double timeOf(const RatioReporter& r, const std::string& name) {
    for (const auto& [full, time] : r.times)
        if (full == name || full.rfind(name + "/", 0) == 0) return time;
    return 0;
}

void printRatio(const RatioReporter& r, const char* label, const std::string& a, const std::string& b) {
    const double x = timeOf(r, a);
    const double y = timeOf(r, b);
    if (x > 0 && y > 0) std::printf("%-40s %6.2fx\n", label, x / y);
}

} // namespace

int main(int argc, char** argv) {
    engine::log::setQuiet(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("\n");
    printRatio(reporter, "commit FULL / NORMAL (raw connection)", "BM_RawCommit/FULL", "BM_RawCommit/NORMAL");
    printRatio(reporter, "PrefsStore::setInt / raw FULL commit", "BM_PrefsStoreSetInt", "BM_RawCommit/FULL");
    printRatio(reporter, "purchase (setMany, 2 keys) / setInt", "BM_PrefsStoreSetManyPurchase",
               "BM_PrefsStoreSetInt");
    return 0;
}

// The save store's open, fed arbitrary bytes as the store file in a temporary folder. Whatever the
// file holds, the store opens, reads and writes; a file it cannot use is set aside (never deleted)
// with a warning, and a store that keeps nothing on disk says so.
#include "engine/core/log.h"
#include "engine/store/prefs_store.h"
#include "fuzz/fuzz_check.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace {

fs::path folder;

std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setQuiet(true);
    char name[] = "/tmp/rr-fuzz-prefs-store-XXXXXX";
    if (!mkdtemp(name)) fuzz::fail("a temporary folder to work in", name);
    folder = name;
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const fs::path path = folder / "prefs.sqlite";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    {
        engine::log::Capture log;
        engine::PrefsStore store(path.string());
        // Reads of whatever survived, then a write that must stick.
        for (const auto& [key, value] : store.all())
            if (store.getInt(key, value ^ 1) != value) fuzz::fail("a listed key reads back", key);
        store.setInt("Coins", 1234);
        if (store.getInt("Coins") != 1234) fuzz::fail("a write reads back", "Coins");
        bool setAside = false;
        for (const auto& entry : fs::directory_iterator(folder)) {
            // The copy itself, not the journal files SQLite made beside the file, which go with it.
            const std::string name = entry.path().filename().string();
            if (name.starts_with("prefs.sqlite.corrupt-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm") && !name.ends_with("-journal")) {
                setAside = true;
                if (fileBytes(entry.path()) != bytes) fuzz::fail("the file set aside is kept whole", name);
            }
        }
        std::string warnings;
        for (const auto& line : log.lines)
            if (line.starts_with("warning: ")) warnings += line + "\n";
        if (setAside && !log.contains(path.string()))
            fuzz::fail("setting the file aside is a warning that names it", warnings);
        if (!store.isPersistent() && warnings.empty()) fuzz::fail("a store that keeps nothing says so", "");
        for (const auto& line : log.lines)
            if (line.starts_with("warning: ")) fuzz::expectClearMessage(line, "warning: ");
    }
    // The next input starts from an empty folder.
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder))
        fs::remove_all(entry.path(), ignored);
    return 0;
}

// A temporary folder made fresh for one test (mkdtemp), removed when it goes. Process ids come round
// again and std::rand() starts alike in every process, so a name built from them can meet a folder,
// and the store in it, that an interrupted run left behind.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace test_support {

class FreshFolder {
public:
    explicit FreshFolder(const std::string& prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder " + pattern);
        dir_ = pattern;
    }
    ~FreshFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    FreshFolder(const FreshFolder&) = delete;
    FreshFolder& operator=(const FreshFolder&) = delete;

    const std::filesystem::path& path() const { return dir_; }
    std::filesystem::path operator/(const std::string& name) const { return dir_ / name; }

private:
    std::filesystem::path dir_;
};

} // namespace test_support

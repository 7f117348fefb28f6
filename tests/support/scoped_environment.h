// Sets or removes environment variables for the length of a test and puts every one back as it was,
// for code that reads the environment (data folders, locale variables).
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
            if (it->value)
                setenv(it->name.c_str(), it->value->c_str(), 1);
            else
                unsetenv(it->name.c_str());
    }
    // nullptr removes the variable.
    void set(const std::string& name, const char* value) {
        const char* old = std::getenv(name.c_str());
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value)
            setenv(name.c_str(), value, 1);
        else
            unsetenv(name.c_str());
    }

private:
    struct Saved {
        std::string name;
        std::optional<std::string> value;
    };
    std::vector<Saved> saved_;
};

} // namespace test_support

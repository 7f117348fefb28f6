// How automation writes JSON as text. Replies carry outside text (a word of a script, a key read from
// the save file, a name) that need not be UTF-8; its invalid bytes become U+FFFD instead of stopping
// the game with nlohmann's type error. Every reply goes through here.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

inline std::string jsonText(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace engine

/*
 * Turns JSON text into a document while keeping track of the entry being read, and supplies the
 * checks and messages that name the entry at fault. parseDocument() feeds the text to TrackingSax,
 * whose callbacks hang each value in the tree through a stack of open containers; a callback that
 * returns false stops the parse, with `error` already set. A walk over the finished document then
 * relies on EntryChecker, whose checks return false once fail() has noted the problem. message()
 * joins that note and the file name into one line.
 */
#include "content/catalogue/json_reading.h"

#include "engine/core/printable.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace content::json_reading {
namespace {

// Builds the document and keeps the path of the value being read, so that a syntax error, an overflowing
// number or a repeated key is reported at its entry and not only at a byte offset. nlohmann's own DOM
// parser would silently keep the last of two equal keys, which hides exactly the copy-paste slips a
// designer makes.
class TrackingSax {
public:
    explicit TrackingSax(std::string_view text) : text_(text) {}

    Json root;
    std::optional<std::string> error; // set when the parse stopped

    bool null() { return value(nullptr); }
    bool boolean(bool v) { return value(v); }
    bool number_integer(Json::number_integer_t v) { return value(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return value(v); }
    bool number_float(Json::number_float_t v, const std::string&) { return value(v); }
    bool string(std::string& v) { return value(std::move(v)); }
    bool binary(Json::binary_t& v) { return value(Json::binary(std::move(v))); }

    bool start_object(std::size_t) { return open(Json::object(), false); }
    bool start_array(std::size_t) { return open(Json::array(), true); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    // Refusing a repeat here, before slot() runs, keeps the first value from being overwritten.
    // The previous value has finished by now, so currentPath() ends at the object itself: a second
    // "price" in the first weapon gives "weapons[0]" and then "weapons[0].price".
    bool key(std::string& k) {
        Frame& f = frames_.back();
        if (!f.keys.insert(k).second) {
            error = member(currentPath(), k) + ": the key appears twice in one object";
            return false;
        }
        f.key = k;
        f.keyPending = true;
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        const std::size_t end = std::min(position, text_.size());
        // At 0, end - 1 would wrap around and rfind() would search the whole text.
        const std::size_t lastBreak = end == 0 ? std::string_view::npos : text_.rfind('\n', end - 1);
        const std::size_t line =
            1 + std::size_t(std::count(text_.begin(), text_.begin() + std::ptrdiff_t(end), '\n'));
        const std::size_t column = lastBreak == std::string_view::npos ? end : end - lastBreak - 1;
        const std::string where = currentPath();
        error = "invalid JSON at line " + std::to_string(line) + ", column " + std::to_string(column) +
                (where.empty() ? "" : ", in " + where) + ": " + detailOf(ex.what());
        return false;
    }

private:
    struct Frame {
        // Points into `root`. It stays valid because a container gets no new element while a child
        // of it is open, so a parent array cannot move the child by growing.
        Json* node = nullptr;
        bool array = false;
        int started = 0; // array elements begun so far
        std::string key;
        bool keyPending = false; // a key was read and its value is not finished yet
        std::set<std::string> keys;
    };

    std::string_view text_;
    std::vector<Frame> frames_;

    // Where the next value goes; for arrays this also counts the element.
    Json& slot() {
        Frame& f = frames_.back();
        if (f.array) {
            ++f.started;
            // The null is a placeholder that the caller overwrites through the returned reference,
            // before another push_back() can invalidate it.
            f.node->push_back(nullptr);
            return f.node->back();
        }
        return (*f.node)[f.key];
    }

    bool value(Json v) {
        if (frames_.empty()) {
            root = std::move(v);
        } else {
            slot() = std::move(v);
            // The value is whole now, so an error after it is placed at the object and not at this
            // key.
            frames_.back().keyPending = false;
        }
        return true;
    }

    bool open(Json v, bool array) {
        Json* node = nullptr;
        if (frames_.empty()) {
            root = std::move(v);
            node = &root;
        } else {
            Json& s = slot();
            s = std::move(v);
            node = &s;
        }
        frames_.push_back(Frame{node, array, 0, {}, false, {}});
        return true;
    }

    bool close() {
        frames_.pop_back();
        if (!frames_.empty()) frames_.back().keyPending = false;
        return true;
    }

    // The path of the entry being read. In the innermost array that is the element being read, or the
    // next one once the last has finished; in the innermost object the key's value, while it is unfinished.
    std::string currentPath() const {
        std::string path;
        for (std::size_t i = 0; i < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            const bool inner = i + 1 < frames_.size();
            if (f.array) {
                // With two elements begun, a container still open inside is element 1 (2 - 1),
                // while a scalar that fails to parse is element 2, as slot() has not counted it
                // yet.
                const int index = inner ? f.started - 1 : f.started;
                path += "[" + std::to_string(index) + "]";
            } else if (inner || f.keyPending) {
                path += (path.empty() ? "" : ".") + f.key;
            }
        }
        return path;
    }

    static std::string detailOf(std::string_view what) {
        // "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..." -> "syntax
        // error ...", and "[json.exception.out_of_range.406] number overflow ..." -> "number overflow ..."
        if (what.starts_with("[")) {
            const std::size_t close = what.find("] ");
            if (close != std::string_view::npos) what.remove_prefix(close + 2);
        }
        if (what.starts_with("parse error")) {
            const std::size_t colon = what.find(": ");
            if (colon != std::string_view::npos) what.remove_prefix(colon + 2);
        }
        return std::string(what);
    }
};

} // namespace

std::string member(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string element(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

std::string typeName(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return "a number";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::object:
        return "an object";
    default:
        return "an unsupported value";
    }
}

// The value must be whole, as get() would cut the fraction off 1.5. The parser stores numbers
// without a minus sign as unsigned, and those are compared as such: 18446744073709551615 read as
// signed would become -1 and pass.
bool fitsInt(const Json& wholeNumber) {
    return wholeNumber.is_number_unsigned()
               ? wholeNumber.get<Json::number_unsigned_t>() <= Json::number_unsigned_t(INT_MAX)
               : wholeNumber.get<Json::number_integer_t>() >= INT_MIN &&
                     wholeNumber.get<Json::number_integer_t>() <= INT_MAX;
}

bool fitsFloat(const Json& number) {
    const double v = number.get<double>();
    return std::isfinite(v) && std::fabs(v) <= double(std::numeric_limits<float>::max());
}

bool parseHexColor(std::string_view text, glm::vec3& out) {
    // The length is tested first, so text[0] exists. strtoul() alone would accept a sign or
    // leading blanks and stop quietly at a bad character, so every digit is checked; the cast is
    // there because isxdigit() is undefined for negative values.
    const bool hex = text.size() == 7 && text[0] == '#' &&
                     std::all_of(text.begin() + 1, text.end(),
                                 [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    if (!hex) return false;
    // strtoul() needs a terminated string, hence the copy. "#FF8000" becomes 0xFF8000, split into
    // 255, 128 and 0, which gives about (1, 0.5, 0).
    const unsigned long rgb = std::strtoul(std::string(text.substr(1)).c_str(), nullptr, 16);
    out = glm::vec3(float((rgb >> 16) & 0xFF), float((rgb >> 8) & 0xFF), float(rgb & 0xFF)) / 255.0f;
    return true;
}

std::variant<Json, std::string> parseDocument(std::string_view text) {
    TrackingSax sax(text);
    const bool parsed = Json::sax_parse(text.begin(), text.end(), &sax);
    // `root` may be half built after a failure, so only the message leaves.
    if (!parsed || sax.error) return sax.error.value_or("invalid JSON");
    return std::move(sax.root);
}

std::variant<std::string, FileProblem> readFile(const std::string& path, std::string_view what) {
    // A folder opens as a stream that reads as empty, which would pass for a syntax error at column 0,
    // and opening a FIFO waits for a writer that may never come.
    struct stat info {};
    // When stat() itself fails, as for a missing file, the attempt to open goes ahead and supplies
    // the reason.
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        return FileProblem{path + ": cannot open the " + std::string(what) + " (" +
                           (S_ISDIR(info.st_mode) ? "it is a directory" : "it is not a regular file") + ")"};
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return FileProblem{path + ": cannot open the " + std::string(what) + " (" + std::strerror(errno) +
                           ")"};
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return FileProblem{path + ": cannot read the " + std::string(what)};
    return text.str();
}

std::string dataFilePath(std::string_view fileName) {
    const char* dir = std::getenv("RR_DATA_DIR");
    // The quoted name is the environment variable, the bare one a macro set at build time. An
    // empty variable counts as unset; otherwise the path would start at the root folder.
    const std::string base = dir && *dir ? std::string(dir) : std::string(RR_DATA_DIR);
    return base + "/" + std::string(fileName);
}

std::string message(const std::string& fileName, const Failure& failure) {
    // Keys and texts of the file may hold control bytes; the message stays one printable line.
    return fileName + ": " +
           engine::escapeControlBytes((failure.path.empty() ? "" : failure.path + ": ") + failure.problem);
}

bool EntryChecker::fail(std::string path, std::string problem) {
    // A recorded failure is not cleared here, so each document needs a new checker. readDocument()
    // dereferences `failure` when a walk returns false, so a check may return false only after
    // this was called.
    if (!failure) failure = Failure{std::move(path), std::move(problem)};
    return false;
}

bool EntryChecker::keys(const Json& object, const std::string& path,
                        std::initializer_list<std::string_view> required,
                        std::initializer_list<std::string_view> optional) {
    return keys(object, path, std::span<const std::string_view>(required.begin(), required.size()),
                std::span<const std::string_view>(optional.begin(), optional.size()));
}

bool EntryChecker::keys(const Json& object, const std::string& path,
                        std::span<const std::string_view> required,
                        std::span<const std::string_view> optional) {
    if (!object.is_object()) return fail(path, "expected an object, found " + typeName(object));
    auto listed = [](std::span<const std::string_view> names, std::string_view k) {
        return std::find(names.begin(), names.end(), k) != names.end();
    };
    // Unknown keys are looked for before missing ones, so a misspelt "prise" is reported by its
    // own name, with the expected keys beside it, and not as a missing "price".
    for (const auto& [k, v] : object.items()) {
        if (listed(required, k) || listed(optional, k)) continue;
        std::string expected;
        for (std::span<const std::string_view> names : {required, optional})
            for (std::string_view name : names)
                expected += (expected.empty() ? "" : ", ") + std::string(name);
        return fail(member(path, k), "unknown key \"" + k + "\" (expected " + expected + ")");
    }
    for (std::string_view k : required)
        if (!object.contains(k)) return fail(member(path, k), "missing");
    return true;
}

bool EntryChecker::text(const Json& value, const std::string& path, std::string& out) {
    if (!value.is_string()) return fail(path, "expected a string, found " + typeName(value));
    // `out` is written before the blank test, so it counts only when this returns true. Space
    // around the text is kept.
    out = value.get<std::string>();
    if (out.find_first_not_of(" \t\r\n") == std::string::npos) return fail(path, "must not be empty");
    return true;
}

} // namespace content::json_reading

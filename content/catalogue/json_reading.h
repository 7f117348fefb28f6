// Reading a JSON data file that a designer edits: the text becomes a document with repeated keys refused
// and syntax errors placed at their line, column and entry, and every problem found afterwards is told as
// "<file>: <entry>: <problem>", so that a bad file names exactly what to fix.
#pragma once

#include "engine/core/printable.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace content::json_reading {

using Json = nlohmann::json;

// Entry paths as messages show them: "types[3].items[1].price".
std::string member(const std::string& path, std::string_view key);
std::string element(const std::string& path, std::size_t index);

// What a value is, as in "expected a string, found a number".
std::string typeName(const Json& value);

// Whether a whole number fits an int; the catalogues word the refusal each their own way.
bool fitsInt(const Json& wholeNumber);

// Whether a number is finite and fits a float without becoming infinite (1e300 does not).
bool fitsFloat(const Json& number);

// A colour written "#RRGGBB", as the models write theirs, each channel from 0 to 1; false for any other
// text. The catalogues word the refusal each their own way.
bool parseHexColor(std::string_view text, glm::vec3& out);

// The words a string value may be, each with what it stands for.
template <class E, std::size_t N> using Names = std::array<std::pair<std::string_view, E>, N>;

// The meaning of a string value that is one of `names`; false for anything else.
template <class E, std::size_t N> bool findName(const Json& value, const Names<E, N>& names, E& out) {
    if (!value.is_string()) return false;
    for (const auto& [name, meaning] : names)
        if (value.get<std::string>() == name) {
            out = meaning;
            return true;
        }
    return false;
}

// The document, or what is wrong with the text: "invalid JSON at line 5, column 79, in weapons[1]: ..."
// or "weapons[0].price: the key appears twice in one object". The file name is the caller's to add.
std::variant<Json, std::string> parseDocument(std::string_view text);

// The whole text of the file at `path`, or "<path>: cannot open the <what> (<reason>)".
struct FileProblem {
    std::string message;
};
std::variant<std::string, FileProblem> readFile(const std::string& path, std::string_view what);

// `fileName` in the data folder: $RR_DATA_DIR when set, else the folder the game was built with.
std::string dataFilePath(std::string_view fileName);

struct Failure {
    std::string path; // empty for the document as a whole
    std::string problem;
};

// "<file>: <entry>: <problem>", or "<file>: <problem>" for the document as a whole.
std::string message(const std::string& fileName, const Failure& failure);

// The checks every catalogue makes while it walks its document. A walk stops at the first problem,
// which is all a designer needs to fix the next thing; `failure` keeps that first one.
class EntryChecker {
public:
    std::optional<Failure> failure;

    // Always false, so that a check can `return fail(...)`.
    bool fail(std::string path, std::string problem);

    // An object whose keys are all listed and which has every required one.
    bool keys(const Json& object, const std::string& path, std::initializer_list<std::string_view> required,
              std::initializer_list<std::string_view> optional = {});
    // The same for key lists that a catalogue puts together as it reads.
    bool keys(const Json& object, const std::string& path, std::span<const std::string_view> required,
              std::span<const std::string_view> optional);

    // A string with something in it besides white space.
    bool text(const Json& value, const std::string& path, std::string& out);
};

// Reads `text` into a Result with `walk`, the member of an EntryChecker that checks the whole document;
// else the message of the first problem, naming `fileName`.
template <class Result, class Checker>
std::variant<Result, std::string> readDocument(std::string_view text, const std::string& fileName,
                                               Checker& checker,
                                               bool (Checker::*walk)(const Json&, Result&)) {
    auto document = parseDocument(text);
    if (const auto* problem = std::get_if<std::string>(&document))
        return fileName + ": " + engine::escapeControlBytes(*problem);
    Result result;
    if (!(checker.*walk)(std::get<Json>(document), result)) return message(fileName, *checker.failure);
    return result;
}

// The same with a checker of its own kind that needs nothing to start with.
template <class Result, class Checker>
std::variant<Result, std::string> readDocument(std::string_view text, const std::string& fileName,
                                               bool (Checker::*walk)(const Json&, Result&)) {
    Checker checker;
    return readDocument(text, fileName, checker, walk);
}

// The same for the file at `path`, a `what` ("weapon catalogue") in the messages when it cannot be read.
template <class Result, class Checker>
std::variant<Result, std::string> loadDocument(const std::string& path, std::string_view what,
                                               Checker& checker,
                                               bool (Checker::*walk)(const Json&, Result&)) {
    auto text = readFile(path, what);
    if (const auto* problem = std::get_if<FileProblem>(&text)) return problem->message;
    return readDocument(std::get<std::string>(text), path, checker, walk);
}

template <class Result, class Checker>
std::variant<Result, std::string> loadDocument(const std::string& path, std::string_view what,
                                               bool (Checker::*walk)(const Json&, Result&)) {
    Checker checker;
    return loadDocument(path, what, checker, walk);
}

} // namespace content::json_reading

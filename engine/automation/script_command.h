// One automation command: its name, the usage line shown when it is misused and in the help, and the
// function that runs it. The engine's commands and the game's own sit in one table of these, so a
// command is declared in one place and its usage can never drift from what the runner accepts.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class GameObject;
class ScriptRunner;
struct ScriptCommand;

// What a handler gets: the words of its line, the text after the command word (a path may hold
// spaces: "playerPoint (1)"), and the runner that advances time, finds objects and prints replies.
class ScriptCall {
public:
    ScriptCall(ScriptRunner& owner, const ScriptCommand& which, std::vector<std::string> lineWords,
               std::string lineRest);

    ScriptRunner& runner;
    const ScriptCommand& command;
    const std::vector<std::string> words; // words[0] is the command's name
    const std::string rest;

    Engine& engine() const;
    std::ostream& out() const;
    size_t argCount() const { return words.size() - 1; }
    const std::string& arg(size_t i) const { return words[i + 1]; }

    // Stops the script with this reason. Always false, so that a handler can `return call.fail(...)`.
    bool fail(std::string reason);
    // "usage: " and the command's usage line.
    bool usageError();
    // True with exactly `count` arguments, else a usage error.
    bool expectArgs(size_t count);
    // The object the rest of the line names, active ones first; nullptr after a usage error (no path)
    // or a failure naming the path (nothing matches).
    GameObject* object(bool includeInactive);

    const std::string& reason() const { return reason_; }

private:
    std::string reason_;
};

// Returns false, after call.fail(...), to stop the script.
using ScriptHandler = bool (*)(ScriptCall& call);

struct ScriptCommand {
    std::string_view name;
    std::string_view usage; // "press X Y": the name, then its arguments
    ScriptHandler handler;
};

// The usage lines of these commands, one a line, each indented by `indent`.
std::string usageLines(std::span<const ScriptCommand> commands, std::string_view indent = "  ");

} // namespace engine

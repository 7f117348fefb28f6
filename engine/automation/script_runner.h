// Runs automation scripts: one command a line, "#" starts a comment. Time advances only through
// commands; each query prints exactly one line of JSON; a bad command or a missing object stops the
// script with its line number and the reason (exit status 2). The commands come from one table:
// the engine's own (engine_commands.h) and whatever the game adds. A UTF-8 byte-order mark before
// the first line is skipped; a NUL byte is an error; a line echoed in a message shows its control
// bytes escaped ("\x1b").
#pragma once

#include "engine/automation/script_command.h"

#include <csignal>
#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Engine;
class GameObject;

class ScriptRunner {
public:
    // `runFrame` advances the game by one frame (headless: engine.frame(1/60); in a window it also
    // draws and presents). The table starts with the engine's commands.
    ScriptRunner(Engine& engine, std::function<void()> runFrame, std::ostream& out, std::ostream& err);

    // Adds commands to the table. A name that is taken keeps its first command; that is a warning in
    // the log and false.
    bool addCommands(std::span<const ScriptCommand> commands);
    const std::vector<ScriptCommand>& commands() const { return commands_; }

    // A flag that a signal handler sets (SIGTERM, SIGINT): once it is non-zero no further frame runs
    // and the script stops at the line it has reached, with a message; see stopped().
    void stopWhen(const volatile std::sig_atomic_t* flag) { stop_ = flag; }
    bool stopped() const { return stop_ && *stop_; }

    // 0 when every command ran, 2 at the first failing one or when stopped.
    int run(std::istream& script);
    // One command; false (with the reason on err) when it failed. A blank line does nothing.
    bool runCommand(const std::string& line, int lineNumber);

    // --- For the commands ------------------------------------------------------------------------
    Engine& engine() const { return engine_; }
    std::ostream& out() const { return out_; }
    // Runs n frames; keys that `key` pressed are let go after the first of them. False, with fewer
    // frames run, once the script is stopped.
    bool runFrames(long long n);
    void releaseKeyAfterNextFrame(std::string key);
    // Active objects first, so that "Text" finds the visible one before a hidden namesake.
    GameObject* findObject(const std::string& path, bool includeInactive) const;

private:
    Engine& engine_;
    std::function<void()> runFrame_;
    std::ostream& out_;
    std::ostream& err_;
    std::vector<std::string> keysToRelease_;
    std::vector<ScriptCommand> commands_;
    const volatile std::sig_atomic_t* stop_ = nullptr;
};

} // namespace engine

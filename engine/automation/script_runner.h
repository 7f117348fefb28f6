// Runs automation scripts: one command a line, "#" starts a comment. Time advances only through
// commands; each query prints exactly one line of JSON; a bad command or a missing object stops the
// script with its line number and the reason (exit status 2).
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace engine {

class Engine;
class GameObject;

class ScriptRunner {
public:
    // `runFrame` advances the game by one frame (headless: engine.frame(1/60); in a window it also
    // draws and presents).
    ScriptRunner(Engine& engine, std::function<void()> runFrame, std::ostream& out, std::ostream& err);

    // A command of the game's own ("weapon 2"): gets the words of its line; returns false with a
    // reason to stop the script.
    using Command = std::function<bool(const std::vector<std::string>& words, std::string& reason)>;
    void addCommand(std::string name, Command command);

    // 0 when every command ran, 2 at the first failing one.
    int run(std::istream& script);
    // One command; false (with the reason on err) when it failed.
    bool runCommand(const std::string& line, int lineNumber);

private:
    bool fail(int lineNumber, const std::string& reason);
    void frames(int n);
    GameObject* resolve(const std::string& path, int lineNumber, bool includeInactive = true);

    Engine& engine_;
    std::function<void()> runFrame_;
    std::ostream& out_;
    std::ostream& err_;
    std::vector<std::string> keysToRelease_;
    std::vector<std::pair<std::string, Command>> commands_;
};

} // namespace engine

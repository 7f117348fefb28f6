/*
 * Reads a script line by line, finds each line's first word in a table of commands and runs its
 * handler. run strips the byte-order mark and comments; runCommand splits the line into a
 * ScriptCall, through which the handler reaches the runner and leaves its reason for failing. That
 * reason goes to err with the line number, and the first failure ends the run. Handlers advance
 * the game through runFrames; the stop flag is checked between lines, before each frame and after
 * each handler.
 */
#include "engine/automation/script_runner.h"

#include "engine/automation/engine_commands.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/printable.h"
#include "engine/input/input.h"

#include <istream>
#include <ostream>
#include <sstream>

namespace engine {
namespace {

std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// Everything after the first word, trimmed.
std::string afterFirstWord(const std::string& line) {
    const char* blank = " \t\r";
    // Leading blanks are skipped first, so "  find  a b \r" gives "a b". On a blank line `at` is
    // npos, the next search finds nothing either, and the result is empty.
    size_t at = line.find_first_not_of(blank);
    at = line.find_first_of(blank, at);
    if (at == std::string::npos) return {};
    size_t b = line.find_first_not_of(blank, at);
    if (b == std::string::npos) return {};
    size_t e = line.find_last_not_of(blank);
    return line.substr(b, e - b + 1);
}

constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";

} // namespace

ScriptCall::ScriptCall(ScriptRunner& owner, const ScriptCommand& which, std::vector<std::string> lineWords,
                       std::string lineRest)
    : runner(owner), command(which), words(std::move(lineWords)), rest(std::move(lineRest)) {}

Engine& ScriptCall::engine() const {
    return runner.engine();
}

std::ostream& ScriptCall::out() const {
    return runner.out();
}

bool ScriptCall::fail(std::string why) {
    reason_ = std::move(why);
    return false;
}

bool ScriptCall::usageError() {
    return fail("usage: " + std::string(command.usage));
}

bool ScriptCall::expectArgs(size_t count) {
    return argCount() == count || usageError();
}

GameObject* ScriptCall::object(bool includeInactive) {
    if (rest.empty()) {
        usageError();
        return nullptr;
    }
    GameObject* o = runner.findObject(rest, includeInactive);
    if (!o) fail("no object matches '" + rest + "'");
    return o;
}

std::string usageLines(std::span<const ScriptCommand> commands, std::string_view indent) {
    std::string text;
    for (const ScriptCommand& c : commands)
        text.append(indent).append(c.usage).append("\n");
    return text;
}

ScriptRunner::ScriptRunner(Engine& engine, std::function<void()> runFrame, std::ostream& out,
                           std::ostream& err)
    : engine_(engine), runFrame_(std::move(runFrame)), out_(out), err_(err) {
    addCommands(engineCommands());
}

bool ScriptRunner::addCommands(std::span<const ScriptCommand> commands) {
    bool all = true;
    // The comparison also covers entries added earlier in this same call, so a duplicate within
    // one span is caught too. A taken name is skipped and the rest still go in.
    for (const ScriptCommand& c : commands) {
        bool taken = false;
        for (const ScriptCommand& existing : commands_)
            taken = taken || existing.name == c.name;
        if (taken) {
            log::warning("script command '" + std::string(c.name) +
                         "' is already defined; the first one stays");
            all = false;
            continue;
        }
        commands_.push_back(c);
    }
    return all;
}

bool ScriptRunner::runFrames(long long n) {
    for (long long i = 0; i < n; ++i) {
        if (stopped()) return false;
        runFrame_();
        // Releases are queued only after a frame has run, so the press lasts through that frame.
        // Clearing the list keeps later frames from queueing them again; with n of 0 the keys wait
        // for a later call.
        if (!keysToRelease_.empty()) {
            Input* input = engine_.service<Input>();
            for (auto& k : keysToRelease_)
                if (input) input->queueKey(k, false);
            keysToRelease_.clear();
        }
    }
    return true;
}

void ScriptRunner::releaseKeyAfterNextFrame(std::string key) {
    keysToRelease_.push_back(std::move(key));
}

GameObject* ScriptRunner::findObject(const std::string& path, bool includeInactive) const {
    GameObject* o = engine_.find(path, false);
    if (!o && includeInactive) o = engine_.find(path, true);
    return o;
}

int ScriptRunner::run(std::istream& script) {
    std::string line;
    int number = 0;
    while (!stopped() && std::getline(script, line)) {
        ++number;
        if (number == 1 && line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
        // Comments are cut here and not in runCommand, so a line passed straight to runCommand
        // keeps its '#'. The cut also applies inside a word: "a#b" becomes "a".
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        if (!runCommand(line, number) && !stopped()) return 2;
    }
    // A flag raised during the last line also ends here, so the result can be 2 with no lines left
    // to run.
    if (stopped()) {
        err_ << "script line " << number << ": stopped by a signal" << std::endl;
        return 2;
    }
    return 0;
}

bool ScriptRunner::runCommand(const std::string& line, int lineNumber) {
    auto failLine = [&](const std::string& reason) {
        err_ << "script line " << lineNumber << ": " << escapeControlBytes(reason) << std::endl;
        return false;
    };
    if (size_t nul = line.find('\0'); nul != std::string::npos)
        return failLine("a NUL byte at column " + std::to_string(nul + 1) + " (is this a text file?)");
    std::vector<std::string> words = split(line);
    if (words.empty()) return true;
    for (const ScriptCommand& command : commands_) {
        if (command.name != words[0]) continue;
        // The words are moved out here, which is sound only because every path below returns:
        // neither the loop's comparison nor the unknown-command message reads them again.
        ScriptCall call(*this, command, std::move(words), afterFirstWord(line));
        bool ran = command.handler(call);
        // A command cut short by the signal has not done its work; run() says why.
        if (stopped()) return false;
        return ran || failLine(call.reason());
    }
    return failLine("unknown command '" + words[0] + "'");
}

} // namespace engine

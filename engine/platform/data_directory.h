// Where a program keeps its files on this user's machine, by the XDG base directory rules. The
// engine does not know the program's name; app/ passes it in.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The user's home folder: $HOME when set, else the password database's; empty when neither knows.
std::string homeDirectory();

// $XDG_DATA_HOME/<folder> when XDG_DATA_HOME is an absolute path (XDG says to ignore a relative
// one), else $HOME/.local/share/<folder> (HOME, else the password database), else <folder>
// relative to the working directory.
std::string userDataDirectory(std::string_view folder);

} // namespace engine

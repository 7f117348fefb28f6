// Where the player's pictures go (screenshots): the folder `xdg-user-dir PICTURES` names, which
// follows the user's XDG_PICTURES_DIR and ~/.config/user-dirs.dirs, else ~/Pictures.
//
// The command runs without a shell, found on PATH, with nothing on its standard input, for at most
// a second; only an answer that is one absolute path counts. A missing command, a failure, silence,
// a slow answer or anything else falls back to ~/Pictures. The folder may not exist yet.
#pragma once

#include <string>

namespace engine {

// Empty only when not even a home folder is known.
std::string picturesFolder();

// The same with another program in the place of xdg-user-dir (a name looked up on PATH, or a path);
// it is run as `<command> PICTURES`.
std::string picturesFolder(const std::string& command);

} // namespace engine

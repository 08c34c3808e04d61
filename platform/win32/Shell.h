#pragma once

#include <optional>
#include <string>

namespace win32 {

// The user's documents folder as the desktop names it (XDG_DOCUMENTS_DIR of
// the user-dirs.dirs in $XDG_CONFIG_HOME or ~/.config, else
// $HOME/Documents); nothing when there is no home or the folder does not
// exist, as the shell fails for a missing personal folder.
std::optional<std::string> DocumentsFolder();

// The path with a separator '/' at its end; one that already ends with one,
// and the empty path, stay as they are.
std::string PathAddSeparator(const std::string& path);

// The folder of the executable that started the process, without a
// separator at its end ("/" for the root); empty when the system does not
// tell.
std::string ExecutableFolder();

}  // namespace win32

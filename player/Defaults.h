#pragma once

#include <map>
#include <string>

namespace kapplay {

// The player's own defaults, as the settings file's keys and values: keys
// and pad inputs on every button that the settings dialog's diagrams show
// (ButtonMap.h), the ten-key on the numeric pad, capture hotkeys, the
// desktop's pictures and videos folders for captures, and the rest.
std::map<std::string, std::string> DefaultSettings();

// A folder of the desktop's user folders (xdg-user-dirs): "PICTURES" or
// "VIDEOS" from $XDG_CONFIG_HOME/user-dirs.dirs, else $HOME/`fallback`.
std::string UserFolder(const std::string& name, const std::string& fallback);

}  // namespace kapplay

/*
 * Finds the user's documents folder and the executable's folder on Linux, and ends paths with a
 * separator. DocumentsFolder starts from the default under the home, lets each matching line of
 * the user-dirs file override it, and checks for existence only at the end, on the final choice.
 */
#include "Shell.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace win32 {
namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The value of a line XDG_DOCUMENTS_DIR="..." in the user-dirs format:
// "$HOME" or "$HOME/..." relative to the home, or an absolute path, with
// backslash escapes; nothing for another line.
std::optional<std::string> DocumentsEntry(const std::string& line, const std::string& home) {
    static const std::string kKey = "XDG_DOCUMENTS_DIR";
    size_t at = line.find_first_not_of(" \t");
    // Only a prefix is compared; a longer name such as XDG_DOCUMENTS_DIRS is turned away below,
    // where an equals sign must follow.
    if (at == std::string::npos || line.compare(at, kKey.size(), kKey) != 0) return std::nullopt;
    at = line.find_first_not_of(" \t", at + kKey.size());
    if (at == std::string::npos || line[at] != '=') return std::nullopt;
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line[at] != '"') return std::nullopt;
    ++at;
    std::string value;
    // The character after $HOME must end the name: $HOMEWORK/x fails here and then, not starting
    // with a slash, is refused.
    if (line.compare(at, 5, "$HOME") == 0 && (line[at + 5] == '/' || line[at + 5] == '"')) {
        value = home;
        at += 5;
    } else if (line[at] != '/') {
        return std::nullopt;
    }
    for (; at < line.size() && line[at] != '"'; ++at) {
        // The escaped character is taken as it stands, so an escaped quote joins the value instead
        // of ending it.
        if (line[at] == '\\' && at + 1 < line.size()) ++at;
        value += line[at];
    }
    // The line ran out before a closing quote.
    if (at == line.size()) return std::nullopt;
    return value;
}

std::filesystem::path ConfigFolder(const std::string& home) {
    // A relative XDG_CONFIG_HOME is not to be used.
    const std::string config = Environment("XDG_CONFIG_HOME");
    if (!config.empty() && config.front() == '/') return config;
    return std::filesystem::path(home) / ".config";
}

}  // namespace

std::optional<std::string> DocumentsFolder() {
    const std::string home = Environment("HOME");
    if (home.empty()) return std::nullopt;
    std::string folder = home + "/Documents";
    // Like the shell reading the file: the last assignment counts.
    std::ifstream dirs(ConfigFolder(home) / "user-dirs.dirs");
    // A file that cannot be opened yields no lines, which leaves the default in place.
    for (std::string line; std::getline(dirs, line);)
        if (std::optional<std::string> entry = DocumentsEntry(line, home)) folder = std::move(*entry);
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return std::nullopt;
    return folder;
}

std::string PathAddSeparator(const std::string& path) {
    if (path.empty() || path.back() == '/') return path;
    return path + '/';
}

std::string ExecutableFolder() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !executable.has_parent_path()) return {};
    return executable.parent_path().string();
}

}  // namespace win32

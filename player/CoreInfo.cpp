/*
 * Finds out which installed core can play a file. InstalledCores reads the .info files, keeps
 * those whose shared object exists and collects the name and extensions of each. CoreFor then
 * picks the first match for an extension, which ExtensionOf supplies in the same lower-case form
 * as the lists.
 */
#include "CoreInfo.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

namespace kapplay {
namespace {

std::string Lower(std::string text) {
    // The parameter is unsigned because tolower is undefined for negative values, which plain char
    // can yield for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string Trim(const std::string& text) {
    // The carriage return is included so that files with Windows line ends parse the same.
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// `key = "value"` lines; everything else is ignored.
std::optional<std::string> Value(const std::string& line, const std::string& key) {
    const size_t equals = line.find('=');
    if (equals == std::string::npos || Trim(line.substr(0, equals)) != key) return std::nullopt;
    std::string value = Trim(line.substr(equals + 1));
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return value;
}

std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= list.size()) {
        // The last part has no bar after it, so the end of the list serves as one. Empty parts are
        // skipped: "nes||FDS" gives "nes" and "fds".
        const size_t bar = std::min(list.find('|', start), list.size());
        if (bar > start) parts.push_back(Lower(list.substr(start, bar - start)));
        start = bar + 1;
    }
    return parts;
}

}  // namespace

std::string ExtensionOf(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    const size_t dot = name.rfind('.');
    // A dot in first place marks a hidden file, not an extension: ".nes" gives nothing, "a.b.NES"
    // gives "nes".
    return dot == std::string::npos || dot == 0 ? "" : Lower(name.substr(dot + 1));
}

std::vector<CoreDescription> InstalledCores(const std::string& infoDirectory, const std::string& coreDirectory) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code, a folder that cannot be opened yields no entries instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(infoDirectory, error))
        if (entry.path().extension() == ".info") files.push_back(entry.path());
    // Directory order is unspecified; sorting keeps CoreFor's choice the same from run to run when
    // several cores share an extension.
    std::sort(files.begin(), files.end());
    std::vector<CoreDescription> cores;
    for (const auto& file : files) {
        CoreDescription description;
        description.core = coreDirectory + "/" + file.stem().string() + ".so";
        if (!std::filesystem::exists(description.core, error)) continue;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            if (auto name = Value(line, "display_name")) description.displayName = *name;
            if (auto extensions = Value(line, "supported_extensions")) description.extensions = Split(*extensions);
        }
        cores.push_back(std::move(description));
    }
    return cores;
}

std::optional<CoreDescription> CoreFor(const std::vector<CoreDescription>& cores, const std::string& extension) {
    if (extension.empty()) return std::nullopt;
    for (const CoreDescription& core : cores)
        if (std::find(core.extensions.begin(), core.extensions.end(), extension) != core.extensions.end())
            return core;
    return std::nullopt;
}

}  // namespace kapplay

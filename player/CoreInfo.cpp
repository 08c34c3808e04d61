/*
 * Reads the core-info files that describe libretro cores and answers which core plays a file and
 * which firmware it lacks. ReadDescription does the parsing for both paths: DescribedCores runs it
 * over a whole folder, which InstalledCores then thins out, and DescriptionOf runs it for a single
 * core. Extensions are lowered both when a list is split and when ExtensionOf takes one from a
 * file name, so CoreFor can compare them directly. Nothing is cached, so each call reads the disk
 * again.
 */
#include "CoreInfo.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace kapplay {
namespace {

std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes of UTF-8 text can be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string Trim(const std::string& text) {
    // The carriage return is in the set so that lines ending in CR LF parse like the others.
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// `key = "value"` lines; everything else is ignored.
std::optional<std::string> Value(const std::string& line, const std::string& key) {
    const size_t equals = line.find('=');
    if (equals == std::string::npos || Trim(line.substr(0, equals)) != key) return std::nullopt;
    std::string value = Trim(line.substr(equals + 1));
    // The size check keeps a lone quote from counting as both ends. Only the outer pair goes;
    // quotes inside the value stay.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return value;
}

std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= list.size()) {
        // Without a further bar the end of the list closes the part, and start then passes the
        // size and ends the loop. Empty parts are dropped: "nes||FDS" gives "nes" and "fds".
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
    // A leading dot marks a hidden file, not an extension: ".nes" gives "", "Game.NES" gives
    // "nes".
    return dot == std::string::npos || dot == 0 ? "" : Lower(name.substr(dot + 1));
}

namespace {

// Every `key = "value"` line of one core-info file. The firmware entries are
// firmwareN_path, firmwareN_desc and firmwareN_opt for N below
// firmware_count.
CoreDescription ReadDescription(const std::filesystem::path& file, const std::string& core) {
    CoreDescription description;
    description.core = core;
    std::map<std::string, std::string> values;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = Trim(line.substr(0, equals));
        // A key that occurs twice keeps its last value.
        if (auto value = Value(line, key)) values[key] = *value;
    }
    description.displayName = values["display_name"];
    description.extensions = Split(values["supported_extensions"]);
    // A missing or unreadable count becomes 0, thus no firmware; the loop's cap of 100 bounds a
    // wildly large one.
    const int count = std::atoi(values["firmware_count"].c_str());
    for (int i = 0; i < count && i < 100; ++i) {
        const std::string prefix = "firmware" + std::to_string(i) + "_";
        // An entry without an opt line counts as required.
        Firmware firmware{values[prefix + "path"], values[prefix + "desc"], Lower(values[prefix + "opt"]) == "true"};
        if (!firmware.path.empty()) description.firmware.push_back(std::move(firmware));
    }
    return description;
}

}  // namespace

std::vector<CoreDescription> DescribedCores(const std::string& infoDirectory, const std::string& coreDirectory) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(infoDirectory, error))
        if (entry.path().extension() == ".info") files.push_back(entry.path());
    // Directory order is unspecified, and CoreFor takes the first match, so sorting keeps its
    // choice stable.
    std::sort(files.begin(), files.end());
    std::vector<CoreDescription> cores;
    for (const auto& file : files)
        cores.push_back(ReadDescription(file, coreDirectory + "/" + file.stem().string() + ".so"));
    return cores;
}

std::vector<CoreDescription> InstalledCores(const std::string& infoDirectory, const std::string& coreDirectory) {
    std::vector<CoreDescription> cores = DescribedCores(infoDirectory, coreDirectory);
    std::error_code error;
    // A check that fails with an error also yields false, so that core is dropped too.
    std::erase_if(cores, [&error](const CoreDescription& core) { return !std::filesystem::exists(core.core, error); });
    return cores;
}

std::optional<CoreDescription> DescriptionOf(const std::string& infoDirectory, const std::string& corePath) {
    const std::filesystem::path info =
        std::filesystem::path(infoDirectory) / (std::filesystem::path(corePath).stem().string() + ".info");
    std::error_code error;
    if (!std::filesystem::is_regular_file(info, error)) return std::nullopt;
    return ReadDescription(info, corePath);
}

std::vector<Firmware> MissingFirmware(const CoreDescription& core, const std::string& systemDirectory) {
    std::vector<Firmware> missing;
    std::error_code error;
    for (const Firmware& firmware : core.firmware) {
        const std::filesystem::path path = std::filesystem::path(systemDirectory) / firmware.path;
        if (!firmware.optional && !std::filesystem::is_regular_file(path, error)) missing.push_back(firmware);
    }
    return missing;
}

std::optional<CoreDescription> CoreFor(const std::vector<CoreDescription>& cores, const std::string& extension) {
    if (extension.empty()) return std::nullopt;
    for (const CoreDescription& core : cores)
        if (std::find(core.extensions.begin(), core.extensions.end(), extension) != core.extensions.end())
            return core;
    return std::nullopt;
}

}  // namespace kapplay

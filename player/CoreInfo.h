#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kapplay {

// What a core-info file says of one core.
struct CoreDescription {
    std::string core;         // path of the core's shared object
    std::string displayName;  // "Nintendo - NES / Famicom (Nestopia UE)"
    std::vector<std::string> extensions;  // lower case, without the dot
};

// The descriptions of the installed cores: every *.info file of
// `infoDirectory` whose core is in `coreDirectory`, in file-name order.
std::vector<CoreDescription> InstalledCores(const std::string& infoDirectory, const std::string& coreDirectory);

// The first of `cores` that plays files with this extension.
std::optional<CoreDescription> CoreFor(const std::vector<CoreDescription>& cores, const std::string& extension);

// The extension of a file name in lower case, without the dot; empty when
// it has none.
std::string ExtensionOf(const std::string& path);

}  // namespace kapplay

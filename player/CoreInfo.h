#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kapplay {

// A system file (BIOS) a core reads from the system folder.
struct Firmware {
    std::string path;         // relative to the system folder
    std::string description;  // "scph5501.bin (PS1 US BIOS)"
    bool optional = false;
};

// What a core-info file says of one core.
struct CoreDescription {
    std::string core;         // path of the core's shared object
    std::string displayName;  // "Nintendo - NES / Famicom (Nestopia UE)"
    std::vector<std::string> extensions;  // lower case, without the dot
    std::vector<Firmware> firmware;
};

// The descriptions of the installed cores: every *.info file of
// `infoDirectory` whose core is in `coreDirectory`, in file-name order.
std::vector<CoreDescription> InstalledCores(const std::string& infoDirectory, const std::string& coreDirectory);
// Every described core, installed or not, in the same order.
std::vector<CoreDescription> DescribedCores(const std::string& infoDirectory, const std::string& coreDirectory);
// The description of the core at `corePath` (its file name with .info for
// .so), if `infoDirectory` has one.
std::optional<CoreDescription> DescriptionOf(const std::string& infoDirectory, const std::string& corePath);

// The files of `firmware` that the core cannot do without and that
// `systemDirectory` lacks.
std::vector<Firmware> MissingFirmware(const CoreDescription& core, const std::string& systemDirectory);

// The first of `cores` that plays files with this extension.
std::optional<CoreDescription> CoreFor(const std::vector<CoreDescription>& cores, const std::string& extension);

// The extension of a file name in lower case, without the dot; empty when
// it has none.
std::string ExtensionOf(const std::string& path);

}  // namespace kapplay

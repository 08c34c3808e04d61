#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "settings/EnvConfig.h"

// One row of Apply: whether the control differs from the record, how its
// value is stored and how it is announced (nothing for a value the host
// learns when the dialog closes), and the flag the sound re-initialisation
// notice carries when the row differed.
struct ApplyRow {
    std::function<bool(const EnvConfig&)> Differs;
    std::function<void(EnvConfig&)> Store;
    std::function<void()> Announce;
    uint32_t SoundReinit = 0;
};

using ApplyRows = std::vector<ApplyRow>;

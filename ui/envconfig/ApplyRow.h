#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "forms/CheckBox.h"
#include "settings/EnvConfig.h"

// One row of Apply: whether the control differs from the record, how its
// value is stored (nothing for a row that only announces) and how it is
// announced (nothing for a value that is stored only), and the flag the
// sound re-initialisation notice carries when the row differed.
struct ApplyRow {
    std::function<bool(const EnvConfig&)> Differs;
    std::function<void(EnvConfig&)> Store;
    std::function<void()> Announce;
    uint32_t SoundReinit = 0;

    // A row for a control whose value the record keeps under one accessor pair.
    template <class T>
    static ApplyRow Value(std::function<T()> control, T (EnvConfig::*get)() const, void (EnvConfig::*set)(T),
                          std::function<void(T)> announce, uint32_t soundReinit = 0) {
        return {[control, get](const EnvConfig& config) { return (config.*get)() != control(); },
                [control, set](EnvConfig& config) { (config.*set)(control()); },
                [control, announce] { announce(control()); }, soundReinit};
    }
    static ApplyRow Check(const forms::CheckBox& box, bool (EnvConfig::*get)() const, void (EnvConfig::*set)(bool),
                          std::function<void(bool)> announce, uint32_t soundReinit = 0) {
        return Value<bool>([&box] { return box.Checked(); }, get, set, std::move(announce), soundReinit);
    }
};

using ApplyRows = std::vector<ApplyRow>;

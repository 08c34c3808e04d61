#pragma once

#include "ApplyRow.h"
#include "forms/TabControl.h"
#include "settings/EnvConfig.h"
#include "settings/HostLink.h"

class EnvConfigForm;

// One page of the settings dialog: it builds its controls and wires their
// handlers when it is made; the dialog then runs the steps below over its
// pages in the order of its page list, which is the order of Apply. Each
// page's reset button puts its controls back to the defaults.
class EnvConfigPage : public forms::TabPage {
public:
    // Fills the controls from the record; runs only while the link is alive.
    virtual void Init(const EnvConfig& config) = 0;
    // The page's rows of Apply, in their order.
    virtual void AddApplyRows(ApplyRows& rows) = 0;
    // Apply and a change of tab pull the page's armed assignment button.
    virtual void PullOnApply() {}

protected:
    explicit EnvConfigPage(EnvConfigForm& dialog) : dialog_(dialog) {}
    // The dialog's link to the host.
    HostLink& Link() const;

    EnvConfigForm& dialog_;
};

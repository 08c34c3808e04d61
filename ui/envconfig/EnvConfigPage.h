#pragma once

#include "ApplyRow.h"
#include "forms/TabControl.h"
#include "settings/EnvConfig.h"
#include "settings/HostLink.h"

class EnvConfigForm;

// One page of the settings dialog: it builds its controls and wires their
// handlers when it is made, and joins the dialog's page list then, so the
// order in which the dialog declares its pages is the list's. The dialog
// runs the steps below over the list in its order, which is the order of
// Apply. Each page's reset button puts its controls back to the defaults.
class EnvConfigPage : public forms::TabPage {
public:
    // A page the dialog builds and applies but does not show as a tab.
    static constexpr bool kOutsideTabs = false;
    bool InTabs() const { return inTabs_; }

    // Fills the controls from the record; runs only while the link is alive.
    virtual void Init(const EnvConfig& config) = 0;
    // The page's rows of Apply, in their order.
    virtual void AddApplyRows(ApplyRows& rows) = 0;
    // Apply and a change of tab pull the page's armed assignment button.
    virtual void PullOnApply() {}

protected:
    EnvConfigPage(EnvConfigForm& dialog, const char* name, const char* caption, bool inTabs = true);
    // The dialog's link to the host.
    HostLink& Link() const;

    EnvConfigForm& dialog_;

private:
    bool inTabs_;
};

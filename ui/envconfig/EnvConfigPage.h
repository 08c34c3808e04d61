#pragma once

#include <vector>

#include "ApplyRow.h"
#include "SettingBinding.h"
#include "forms/Form.h"
#include "forms/TabControl.h"
#include "settings/EnvConfig.h"
#include "settings/HostLink.h"

// One page of the settings dialog: it builds its controls, binds them to
// their settings rows and wires their handlers when it is made. The dialog
// lists its pages and runs the steps below over them in its order, which is
// the order of Apply. Each page's reset button puts its controls back to the
// rows' reset values.
class EnvConfigPage : public forms::TabPage {
public:
    // A page the dialog builds and applies but does not show as a tab.
    static constexpr bool kOutsideTabs = false;
    bool InTabs() const { return inTabs_; }

    // Fills the controls from the record; runs only while the link is alive.
    void Init(const EnvConfig& config);
    // The page's bound controls, in the order of their rows of Apply.
    const std::vector<SettingBinding>& Bindings() const { return bindings_; }
    // Apply and a change of tab pull the page's armed assignment button.
    virtual void PullOnApply() {}

protected:
    // dialog: the settings dialog the page stands in.
    EnvConfigPage(forms::Form& dialog, HostLink& link, const char* name, const char* caption, bool inTabs = true);
    // The dialog's link to the host.
    HostLink& Link() const { return link_; }

    // A control bound to its row, in the order of Init, reset and Apply.
    void Bind(SettingBinding binding) { bindings_.push_back(std::move(binding)); }
    // Every bound control to its row's reset value.
    void ResetBound();
    // What the record decides beyond the bound values: lists, hidden and
    // disabled parts. After the bound values are loaded.
    virtual void InitShown(const EnvConfig&) {}

    forms::Form& dialog_;

private:
    HostLink& link_;
    std::vector<SettingBinding> bindings_;
    bool inTabs_;
};

#include "EnvConfigPage.h"

EnvConfigPage::EnvConfigPage(forms::Form& dialog, HostLink& link, const char* name, const char* caption, bool inTabs)
    : dialog_(dialog), link_(link), inTabs_(inTabs) {
    Name(name);
    Text(caption);
}

void EnvConfigPage::Init(const EnvConfig& config) {
    for (const SettingBinding& binding : bindings_)
        if (binding.Load) binding.Load(config);
    InitShown(config);
}

void EnvConfigPage::ResetBound() {
    for (const SettingBinding& binding : bindings_)
        if (binding.Reset) binding.Reset();
}

#include "JoystickSource.h"

namespace win32 {
namespace {

struct Installed {
    bool chosen = false;
    std::unique_ptr<JoystickSource> source;
};

// Never destroyed, like the backend: a window polling at exit still finds it.
Installed& Slot() {
    static auto* installed = new Installed();
    return *installed;
}

}  // namespace

JoystickSource* JoystickSource::Current() {
    Installed& installed = Slot();
    if (!installed.chosen) {
        installed.source = CreateDefaultJoystickSource();
        installed.chosen = true;
    }
    return installed.source.get();
}

void JoystickSource::Install(std::unique_ptr<JoystickSource> source) {
    Installed& installed = Slot();
    installed.source = std::move(source);
    installed.chosen = true;
}

}  // namespace win32

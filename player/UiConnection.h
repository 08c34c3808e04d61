#pragma once

#include <cstdint>
#include <string>

#include "kapui_load.h"

namespace kapplay {

// The host's side of the library's callback: every event of every slot.
class UiEvents {
public:
    virtual KAPLIB_RESULT OnEvent(KAPLIB_UI_EVENT event, void* a1, void* a2, void* a3, void* a4) = 0;

protected:
    ~UiEvents() = default;
};

// The ui library as a host talks to it: loaded at run time through
// kapui_load.h as any host loads it, one callback attached to every event
// slot that hands each event to the host's handler, and the channel's
// setters and getters with its pointer-sized arguments. Nothing in it is
// the player's own: another host can take it as it is.
class UiConnection {
public:
    UiConnection() = default;
    ~UiConnection();
    UiConnection(const UiConnection&) = delete;
    UiConnection& operator=(const UiConnection&) = delete;

    // Loads the library by name (along the program's run path first) or by
    // path; false with the reason in `error`.
    bool Load(const std::string& name, std::string& error);
    // Attaches the callback to every slot, for `events`, and starts the
    // library; false when KAPUI_Init fails. The callback carries no
    // context: one connection is started at a time.
    bool Start(UiEvents& events);
    // Ends the library and detaches the callback.
    void Stop();

    // KAPUI_SetConfig(item, a1, a2, a3) with numbers or with pointers.
    bool Set(KAPLIB_UI_CONFIG item, intptr_t a1, intptr_t a2 = 0, intptr_t a3 = 0);
    bool SetPointer(KAPLIB_UI_CONFIG item, intptr_t a1, const void* a2, const void* a3 = nullptr);
    // KAPUI_GetConfig(item, a1, out, nullptr), and (item, a1, a2, out) for
    // the getters that take an argument.
    bool Get(KAPLIB_UI_CONFIG item, intptr_t a1, void* out);
    bool Get(KAPLIB_UI_CONFIG item, intptr_t a1, intptr_t a2, void* out);

private:
    static KAPLIB_RESULT Callback(KAPLIB_UI_EVENT event, void* a1, void* a2, void* a3, void* a4);

    KAPUI_LOADER ui_{};
    bool started_ = false;
};

}  // namespace kapplay

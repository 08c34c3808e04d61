/*
 * Connects one host handler to the ui library. Load fills the function table in ui_, which the
 * other calls go through, so it has to succeed first. Start then routes every event slot to one
 * static callback, which finds the handler through a file-wide pointer, and Stop undoes this in
 * reverse.
 */
#include "UiConnection.h"

namespace kapplay {
namespace {

UiEvents* current = nullptr;

void* V(intptr_t value) { return reinterpret_cast<void*>(value); }

}  // namespace

UiConnection::~UiConnection() {
    // The library must be ended and detached while its functions are still loaded.
    Stop();
    KapUiUnload(&ui_);
}

bool UiConnection::Load(const std::string& name, std::string& error) {
    const bool loaded = KapUiLoad(&ui_, name.c_str()) != 0;
    error = ui_.Error;
    return loaded;
}

KAPLIB_RESULT UiConnection::Callback(KAPLIB_UI_EVENT event, void* a1, void* a2, void* a3, void* a4) {
    // Without a started connection there is no handler, and the event is answered with failure.
    return current != nullptr ? current->OnEvent(event, a1, a2, a3, a4) : KAPLIB_RESULT_FAILURE;
}

bool UiConnection::Start(UiEvents& events) {
    // Set before attaching and Init, so that an event raised during the start already finds its
    // handler.
    current = &events;
    for (int slot = 0; slot < KAPLIB_UI_EVENT_SLOT_COUNT; ++slot)
        ui_.AttachEventFunc(static_cast<KAPLIB_UI_EVENT>(slot), Callback);
    started_ = ui_.Init() == KAPLIB_RESULT_SUCCESS;
    if (!started_) {
        for (int slot = 0; slot < KAPLIB_UI_EVENT_SLOT_COUNT; ++slot)
            ui_.DetachEventFunc(static_cast<KAPLIB_UI_EVENT>(slot));
        current = nullptr;
    }
    return started_;
}

void UiConnection::Stop() {
    // Makes a repeated Stop, or one after a failed Start, do nothing.
    if (!started_) return;
    started_ = false;
    // The handler stays attached until Term returns, so events raised while ending still reach it.
    ui_.Term();
    for (int slot = 0; slot < KAPLIB_UI_EVENT_SLOT_COUNT; ++slot)
        ui_.DetachEventFunc(static_cast<KAPLIB_UI_EVENT>(slot));
    current = nullptr;
}

bool UiConnection::Set(KAPLIB_UI_CONFIG item, intptr_t a1, intptr_t a2, intptr_t a3) {
    return ui_.SetConfig(item, V(a1), V(a2), V(a3)) == KAPLIB_RESULT_SUCCESS;
}

bool UiConnection::SetPointer(KAPLIB_UI_CONFIG item, intptr_t a1, const void* a2, const void* a3) {
    return ui_.SetConfig(item, V(a1), const_cast<void*>(a2), const_cast<void*>(a3)) == KAPLIB_RESULT_SUCCESS;
}

bool UiConnection::Get(KAPLIB_UI_CONFIG item, intptr_t a1, void* out) {
    return ui_.GetConfig(item, V(a1), out, nullptr) == KAPLIB_RESULT_SUCCESS;
}

bool UiConnection::Get(KAPLIB_UI_CONFIG item, intptr_t a1, intptr_t a2, void* out) {
    return ui_.GetConfig(item, V(a1), V(a2), out) == KAPLIB_RESULT_SUCCESS;
}

}  // namespace kapplay

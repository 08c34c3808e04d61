#pragma once

#include "EventFunc.h"

class EnvConfig;
// The library's top-level window; held here by pointer only.
class MainForm;

// The running library as the exports hand it to the main window and the two
// channels: the settings record and the current main window while the
// library is initialised, and the host's callbacks at all times. The holder
// UI owns the record and the windows and sets them here; the library is
// initialised exactly when both are set.
class Library {
public:
    EventFunc& Callbacks() { return callbacks_; }
    const EventFunc& Callbacks() const { return callbacks_; }
    EnvConfig* Record() const { return record_; }
    MainForm* Window() const { return window_; }
    bool Initialised() const { return record_ != nullptr && window_ != nullptr; }

    void Record(EnvConfig* record) { record_ = record; }
    void Window(MainForm* window) { window_ = window; }
    // The user confirmed the exit: the window is no longer the library's
    // current one, but lives on, with its native window, until the host's
    // next Init or Term.
    void WindowClosed(const MainForm* window) {
        if (window_ == window) window_ = nullptr;
    }

private:
    EventFunc callbacks_;
    EnvConfig* record_ = nullptr;
    MainForm* window_ = nullptr;
};

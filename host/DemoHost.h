#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "kapui_load.h"

namespace kapdemo {

struct GameRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool operator==(const GameRect&) const = default;
    // "(0,24)-(640,424) 640x400"
    std::string Text() const;
};

// The emulator side of the demo: one callback on all nine slots that prints
// every event and answers it, and the state a real host keeps in step with
// the library (pause, quick saves, Caps and Kana, save files, game view).
class DemoHost {
public:
    using Clock = std::function<int64_t()>;

    DemoHost(const KAPUI_LOADER& api, std::ostream& out, Clock now);
    ~DemoHost();
    DemoHost(const DemoHost&) = delete;
    DemoHost& operator=(const DemoHost&) = delete;

    // Entries of a comma-separated --refuse list ("MENU:FULLSCREEN,STATUS");
    // returns the first entry that names no event, or nothing.
    std::optional<std::string> Refuse(std::string_view list);

    void AttachToAllSlots();
    // The host's stored settings and lists, loaded after KAPUI_Init; the
    // title is UTF-8 and crosses to the library in code page 932.
    void LoadSettings(const std::string& title, int gameWidth, int gameHeight, bool fullScreenModes = true);
    void ShowWindow();
    // A new game screen size, as when the emulated machine changes mode.
    bool SetGameSize(int width, int height);
    // Ends the library and starts it again with the same settings, but on a
    // display that offers no full-screen modes, and shows the window.
    bool RestartWithoutFullScreenModes();

    uintptr_t ReadHandle();
    const GameRect& ReadGameRect();
    const GameRect& Rect() const { return rect_; }

    bool Paused() const { return paused_; }
    bool Caps() const { return caps_; }
    bool Kana() const { return kana_; }
    bool MouseCaptured() const { return mouse_; }
    const std::optional<int64_t>& QuickSave(int slot) const { return quickSaves_.at(static_cast<size_t>(slot)); }
    // Save numbers in list order, and the one in use.
    std::vector<int> SaveNumbers() const;
    int SelectedSave() const { return selectedSave_; }

    KAPLIB_RESULT OnEvent(KAPLIB_UI_EVENT event, void* a1, void* a2, void* a3, void* a4);

private:
    struct SaveRow {
        int number;
        std::array<std::string, 4> texts;  // creator, updated, updater, comment (UTF-8)
    };

    bool Set(KAPLIB_UI_CONFIG item, intptr_t a1, const void* a2 = nullptr, const void* a3 = nullptr);
    bool FetchGameRect();
    void ReportQuickSave(int slot);
    void PublishSaveList();
    // What the host did, for the event's line.
    std::string Accept(KAPLIB_UI_EVENT event, void* a1, void* a2, void* a3);
    void AcceptSaveFile(int op, void* a2, void* a3);

    KAPUI_LOADER api_;
    std::string title_;
    int gameWidth_ = 0;
    int gameHeight_ = 0;
    std::ostream& out_;
    Clock now_;
    std::vector<std::string> refused_;
    GameRect rect_;
    bool paused_ = false;
    bool caps_ = false;
    bool kana_ = false;
    bool mouse_ = false;
    std::array<std::optional<int64_t>, 10> quickSaves_;
    std::vector<SaveRow> saves_;
    int selectedSave_ = 0;
};

}  // namespace kapdemo

// kapsavefile-shots: screenshots of the save-file manager. Its menu item is
// hidden, so no host can open it through the library's exports; this program
// links the library's own code instead of loading libui.so, plays the demo
// host on the same exports, and opens the manager with the menu item's
// handler. A walk on a thread of its own clicks through the dialog with
// XTest and captures the screen into DIR/NAME.png, adding the dialog's
// region to DIR/shots.txt.
//   kapsavefile-shots DIR
#include <ctime>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

// The library's window before Xlib, whose macros (None) its names would meet.
#include "main/UI.h"
#include "settings/Library.h"
#include "main/MainForm.h"

#include <X11/keysym.h>

#include "DemoHost.h"
#include "DialogTour.h"
#include "LinkedLibrary.h"
#include "TestPattern.h"
#include "XConnection.h"
#include "kapmsg.h"
#include "kapui.h"

namespace {

using namespace kapdemo;
using D = DialogTour::Step;

const char* const kTitle = "夢幻の迷宮 デモ版";
const char* const kManager = "セーブファイルマネージャ";

// Places in the manager's client area: the delete, import and cancel
// buttons, and the third row of the list (save 3, under the set save 2).
constexpr int kDeleteX = 130, kDeleteY = 23;
constexpr int kImportX = 353, kImportY = 23;
constexpr int kRow3X = 200, kRow3Y = 115;
constexpr int kManagerCancelX = 434, kManagerCancelY = 440;
// The comment editor's cancel button.
constexpr int kEditorCancelX = 294, kEditorCancelY = 76;

// The third row selected under the marked second; the delete question,
// answered No with Escape once the pointer is over it; a double click on
// the row opens the comment editor, closed with キャンセル; the import
// button opens the file dialog, Qt's own texts in Japanese, closed with
// Escape; キャンセル closes the manager.
const std::vector<D> kWalk = {
    {.waitMs = 0, .kind = D::WaitFor, .text = kManager},
    {.waitMs = 500, .kind = D::Click, .x = kRow3X, .y = kRow3Y},
    {.waitMs = 500, .kind = D::Shot, .text = "14-savefile-manager"},
    {.waitMs = 100, .kind = D::Click, .x = kDeleteX, .y = kDeleteY},
    {.waitMs = 0, .kind = D::WaitFor, .text = "削除"},
    {.waitMs = 500, .kind = D::Shot, .text = "15-savefile-delete-question"},
    {.waitMs = 100, .kind = D::Click, .x = 20, .y = 20},
    {.waitMs = 100, .kind = D::Key, .keysym = XK_Escape},
    {.waitMs = 0, .kind = D::WaitGone, .text = "削除"},
    {.waitMs = 0, .kind = D::WaitFor, .text = kManager},
    {.waitMs = 300, .kind = D::Click, .x = kRow3X, .y = kRow3Y},
    {.waitMs = 50, .kind = D::Click, .x = kRow3X, .y = kRow3Y},
    {.waitMs = 0, .kind = D::WaitFor, .text = "コメント編集"},
    {.waitMs = 500, .kind = D::Shot, .text = "16-savefile-comment-editor"},
    {.waitMs = 100, .kind = D::Click, .x = kEditorCancelX, .y = kEditorCancelY},
    {.waitMs = 0, .kind = D::WaitGone, .text = "コメント編集"},
    {.waitMs = 0, .kind = D::WaitFor, .text = kManager},
    {.waitMs = 100, .kind = D::Click, .x = kImportX, .y = kImportY},
    {.waitMs = 0, .kind = D::WaitFor, .text = "インポート"},
    {.waitMs = 800, .kind = D::Shot, .text = "17-savefile-import"},
    {.waitMs = 100, .kind = D::Click, .x = 20, .y = 20},
    {.waitMs = 100, .kind = D::Key, .keysym = XK_Escape},
    {.waitMs = 0, .kind = D::WaitGone, .text = "インポート"},
    {.waitMs = 0, .kind = D::WaitFor, .text = kManager},
    {.waitMs = 100, .kind = D::Click, .x = kManagerCancelX, .y = kManagerCancelY},
    {.waitMs = 0, .kind = D::WaitGone, .text = kManager},
};

// The game running for a moment before the dialog, as in the demo host.
void RunGame(DemoHost& host, TestPattern& pattern, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        KAPMSG msg;
        while (KapPeekMessage(&msg, 1)) {
        }
        pattern.Draw(host.ReadHandle(), host.ReadGameRect(), static_cast<uint64_t>(frame), host.Paused());
        KapWaitMessage(16);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: kapsavefile-shots DIR" << std::endl;
        return 2;
    }
    const std::string directory = argv[1];
    const KAPUI_LOADER api = LinkedLibrary();
    DemoHost host(api, std::cout, [] { return static_cast<int64_t>(std::time(nullptr)); });
    host.AttachToAllSlots();
    if (api.Init() != KAPLIB_RESULT_SUCCESS) {
        std::cerr << "kapsavefile-shots: KAPUI_Init failed" << std::endl;
        return 1;
    }
    host.LoadSettings(kTitle, 640, 400);
    host.ShowWindow();
    XConnection x;
    TestPattern pattern(x);
    RunGame(host, pattern, 40);

    std::ofstream manifest(directory + "/shots.txt", std::ios::app);
    std::string problem;
    {
        DialogTour walk(kWalk, directory, manifest);
        // The menu item's own handler; it returns once the walk has closed
        // the manager.
        UI::Owner().Window()->SaveFileManagerMenuItem_Click();
        while (!walk.Done()) RunGame(host, pattern, 1);
        problem = walk.Problem();
    }
    api.Term();
    if (!manifest) problem = "cannot write " + directory + "/shots.txt";
    if (!problem.empty()) {
        std::cerr << "kapsavefile-shots: " << problem << std::endl;
        return 1;
    }
    return 0;
}

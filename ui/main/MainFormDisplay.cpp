/*
 * Switches the main window between full screen and three zoom sizes and works out where the game
 * picture lies in it. The checked menu item is itself the state: IsFullScreen, WindowType and
 * Frame read the marks back. A click asks the host through Request first, while the Apply methods
 * make the change without asking. FullScreen saves the outer size in _Window, but its callers must
 * save the location before it moves the window; Window restores both. Game keeps the unzoomed size
 * and the ratio, and both outlast a stay in full screen.
 */
#include "MainForm.h"

#include <algorithm>
#include <climits>

#include "forms/Screen.h"

namespace {

// ApplyFullScreen finds the size to return to by comparing Game.Ratio with these constants using
// ==. That works because the ratio is assigned from the same constants; a value computed some
// other way could miss and fall through to VGA.
constexpr float kRatioVGA = 1.0f;
constexpr float kRatioSVGA = 1.25f;
constexpr float kRatioXGA = 1.6f;

// A game dimension at a zoom: both as 32-bit floats, multiplied in double
// precision and truncated toward zero.
int Zoomed(int32_t size, float ratio) {
    // 1.6f lies slightly above 1.6, so 640 becomes just over 1024 and truncates to 1024. A
    // fraction is dropped: 641 at 1.25 is 801.25 and gives 801.
    const double zoomed = static_cast<double>(static_cast<float>(size)) * static_cast<double>(ratio);
    // Converting a double outside the range of int is undefined, so the clamp has to come before
    // the cast.
    return static_cast<int>(std::clamp(zoomed, double(INT32_MIN), double(INT32_MAX)));
}

}  // namespace

bool MainForm::IsFullScreen() const { return FullScreenMenuItem->Checked(); }

KAPLIB_UI_MENU_WINDOW_TYPE MainForm::WindowType() const {
    // In full screen no window item is marked, so the answer is then VGA whatever Game.Ratio
    // holds.
    if (WindowSVGAMenuItem->Checked()) return KAPLIB_UI_MENU_WINDOW_TYPE_SVGA;
    if (WindowXGAMenuItem->Checked()) return KAPLIB_UI_MENU_WINDOW_TYPE_XGA;
    return KAPLIB_UI_MENU_WINDOW_TYPE_VGA;
}

KAPLIB_UI_MENU_FRAME_TYPE MainForm::Frame() const {
    if (FrameLowMenuItem->Checked()) return KAPLIB_UI_MENU_FRAME_TYPE_LOW;
    if (FrameMiddleMenuItem->Checked()) return KAPLIB_UI_MENU_FRAME_TYPE_MIDDLE;
    if (FrameHighMenuItem->Checked()) return KAPLIB_UI_MENU_FRAME_TYPE_HIGH;
    return KAPLIB_UI_MENU_FRAME_TYPE_AUTO;
}

void MainForm::CheckOnly(forms::ToolStripMenuItem& item, std::initializer_list<forms::ToolStripMenuItem*> group) {
    // Members are compared by address, so the item must belong to the group; otherwise every mark
    // in it is cleared.
    for (forms::ToolStripMenuItem* member : group) member->Checked(member == &item);
}

void MainForm::CheckDisplayMode(forms::ToolStripMenuItem& item) {
    // Full screen shares one group with the window sizes. Marking a size therefore makes
    // IsFullScreen false at once.
    CheckOnly(item, {FullScreenMenuItem.get(), WindowVGAMenuItem.get(), WindowSVGAMenuItem.get(),
                     WindowXGAMenuItem.get()});
}

void MainForm::CheckFrameMenu(forms::ToolStripMenuItem& item) {
    CheckOnly(item, {FrameAutoMenuItem.get(), FrameLowMenuItem.get(), FrameMiddleMenuItem.get(),
                     FrameHighMenuItem.get()});
}

void MainForm::CheckFullScreenMenu() { CheckDisplayMode(*FullScreenMenuItem); }
void MainForm::CheckWindowVGAMenu() { CheckDisplayMode(*WindowVGAMenuItem); }
void MainForm::CheckWindowSVGAMenu() { CheckDisplayMode(*WindowSVGAMenuItem); }
void MainForm::CheckWindowXGAMenu() { CheckDisplayMode(*WindowXGAMenuItem); }
void MainForm::CheckFrameAutoMenu() { CheckFrameMenu(*FrameAutoMenuItem); }
void MainForm::CheckFrameLowMenu() { CheckFrameMenu(*FrameLowMenuItem); }
void MainForm::CheckFrameMiddleMenu() { CheckFrameMenu(*FrameMiddleMenuItem); }
void MainForm::CheckFrameHighMenu() { CheckFrameMenu(*FrameHighMenuItem); }

void MainForm::FullScreenMenuItem_Click() {
    // A second entry would overwrite _Window.Size with the size of the display, so nothing happens
    // when full screen is already marked.
    if (IsFullScreen() || !Registered(KAPLIB_UI_EVENT_MENU)) return;
    _Window.Location = Location();
    if (Request(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_FULLSCREEN, 0)) CheckFullScreenMenu();
    // The layout follows the request; only the mark follows the host.
    FullScreen();
}

void MainForm::FullScreen() {
    TopMost(true);
    BorderStyle(forms::FormBorderStyle::None);
    Location({0, 0});
    // Must be read before the resize below, or Window would have the display's size to restore.
    _Window.Size = OuterSize();
    forms::Rectangle display = forms::Screen::PrimaryBounds();
    OuterSize({display.Width, display.Height});
    MainMenu.Visible(false);
    MainStatus.Visible(false);
    // This starts the countdown; the pointer disappears later, from MouseTimer.
    HideMouseCursor();
}

void MainForm::WindowVGAMenuItem_Click() {
    SelectWindowSize(*WindowVGAMenuItem, KAPLIB_UI_MENU_WINDOW_TYPE_VGA, kRatioVGA);
}

void MainForm::WindowSVGAMenuItem_Click() {
    SelectWindowSize(*WindowSVGAMenuItem, KAPLIB_UI_MENU_WINDOW_TYPE_SVGA, kRatioSVGA);
}

void MainForm::WindowXGAMenuItem_Click() {
    SelectWindowSize(*WindowXGAMenuItem, KAPLIB_UI_MENU_WINDOW_TYPE_XGA, kRatioXGA);
}

void MainForm::SelectWindowSize(forms::ToolStripMenuItem& item, KAPLIB_UI_MENU_WINDOW_TYPE type, float ratio) {
    // Choosing the marked size again does not bother the host. In full screen none of the sizes is
    // marked, so each of them can be chosen to leave it.
    if (item.Checked() || !Registered(KAPLIB_UI_EVENT_MENU)) return;
    if (!Request(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_WINDOW, type)) return;
    TakeWindowSize(item, type, ratio);
}

void MainForm::TakeWindowSize(forms::ToolStripMenuItem& item, KAPLIB_UI_MENU_WINDOW_TYPE type, float ratio) {
    // Read before CheckDisplayMode takes the mark off full screen; afterwards the answer would be
    // false and Window would not run.
    const bool wasFullScreen = IsFullScreen();
    CheckDisplayMode(item);
    // Window brings back the old outer size, so it has to run before Size sets the new one.
    if (wasFullScreen) Window();
    Game.Ratio = ratio;
    // The VGA size bypasses Zoomed, whose 32-bit float cannot hold every int: even at ratio 1,
    // 16777217 would come back as 16777216.
    if (type == KAPLIB_UI_MENU_WINDOW_TYPE_VGA)
        Size(Game.Width, Game.Height);
    else
        Size(Zoomed(Game.Width, ratio), Zoomed(Game.Height, ratio));
}

// Applies a size without asking the host, even if it is already marked. An unknown type returns
// false and changes nothing.
bool MainForm::ApplyWindowType(int type) {
    using Type = KAPLIB_UI_MENU_WINDOW_TYPE;
    switch (type) {
    case KAPLIB_UI_MENU_WINDOW_TYPE_VGA: TakeWindowSize(*WindowVGAMenuItem, Type(type), kRatioVGA); break;
    case KAPLIB_UI_MENU_WINDOW_TYPE_SVGA: TakeWindowSize(*WindowSVGAMenuItem, Type(type), kRatioSVGA); break;
    case KAPLIB_UI_MENU_WINDOW_TYPE_XGA: TakeWindowSize(*WindowXGAMenuItem, Type(type), kRatioXGA); break;
    default: return false;
    }
    return true;
}

// Leaving goes through ApplyWindowType instead of Window alone, so that mark, ratio and size
// change together. With a ratio of 1.25 the SVGA item is marked and the window takes that zoom.
void MainForm::ApplyFullScreen(bool enter) {
    if (enter == IsFullScreen()) return;
    if (!enter) {
        // Back to the window at the zoom it had, which full screen keeps.
        ApplyWindowType(Game.Ratio == kRatioXGA    ? KAPLIB_UI_MENU_WINDOW_TYPE_XGA
                        : Game.Ratio == kRatioSVGA ? KAPLIB_UI_MENU_WINDOW_TYPE_SVGA
                                                   : KAPLIB_UI_MENU_WINDOW_TYPE_VGA);
        return;
    }
    // FullScreen moves the window to the origin, so this is the last chance to save its place.
    _Window.Location = Location();
    CheckFullScreenMenu();
    FullScreen();
}

// Relies on _Window having been filled on the way into full screen. The menu marks are left to the
// caller.
void MainForm::Window() {
    TopMost(false);
    BorderStyle(forms::FormBorderStyle::FixedDialog);
    Location(_Window.Location);
    OuterSize(_Window.Size);
    MainMenu.Visible(true);
    MainStatus.Visible(true);
    // Besides showing the pointer this ends a mouse capture and stops the hide timer.
    ShowMouseCursor();
    Refresh();
}

void MainForm::FrameAutoMenuItem_Click() { SelectFrame(*FrameAutoMenuItem, KAPLIB_UI_MENU_FRAME_TYPE_AUTO); }
void MainForm::FrameLowMenuItem_Click() { SelectFrame(*FrameLowMenuItem, KAPLIB_UI_MENU_FRAME_TYPE_LOW); }
void MainForm::FrameMiddleMenuItem_Click() { SelectFrame(*FrameMiddleMenuItem, KAPLIB_UI_MENU_FRAME_TYPE_MIDDLE); }
void MainForm::FrameHighMenuItem_Click() { SelectFrame(*FrameHighMenuItem, KAPLIB_UI_MENU_FRAME_TYPE_HIGH); }

void MainForm::SelectFrame(forms::ToolStripMenuItem& item, KAPLIB_UI_MENU_FRAME_TYPE type) {
    if (item.Checked() || !Registered(KAPLIB_UI_EVENT_MENU)) return;
    // A refused request leaves the old frame type marked.
    if (Request(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_FRAME, type)) CheckFrameMenu(item);
}

// Writes four values, left, top, right and bottom: edges, not a width and height. A null pointer
// is the one case that fails.
bool MainForm::GetGameViewRect(int32_t* rect) {
    if (rect == nullptr) return false;
    // In the pixels of the native window, where the host draws: the window's
    // edges and the strips' converted one by one, and the letterbox fitted
    // into the window in those pixels.
    const forms::Rectangle c = ClientRectangle();
    int32_t left = DevicePixels(c.Left()), top = DevicePixels(c.Top());
    int32_t right = DevicePixels(c.Right()), bottom = DevicePixels(c.Bottom());
    if (IsFullScreen()) {
        // Letterbox the game's aspect into the display, centred; both margins
        // are the same truncated half. In 64 bits, where no product of two
        // sizes overflows; a margin is at most half the display.
        const int64_t width = int64_t{right} - left, height = int64_t{bottom} - top;
        // The width the game needs at the full height of the display. A 640x400 game on 1920x1080
        // needs 1728, so each side gets a margin of 96 and the picture runs from 96 to 1824. The
        // game's sides must not be zero here, which SetGameViewSize ensures for the sizes it
        // takes.
        const int64_t w = Game.Width * height / Game.Height;
        if (width > w) {
            const auto m = static_cast<int32_t>((width - w) / 2);
            left += m;
            right -= m;
        } else if (width < w) {
            // The display is too narrow, so the height is fitted instead. A 640x480 game on
            // 1280x1024 would need a width of 1365; its height becomes 960, with 32 left above and
            // below.
            const int64_t h = Game.Height * width / Game.Width;
            const auto m = static_cast<int32_t>((height - h) / 2);
            top += m;
            bottom -= m;
        }
    } else {
        // In a window the picture fills the space between the menu and the status strip. Full
        // screen hides both strips, so nothing is deducted there.
        top = DevicePixels(c.Top() + MainMenu.Height());
        bottom = DevicePixels(c.Bottom() - MainStatus.Height());
    }
    rect[0] = left;
    rect[1] = top;
    rect[2] = right;
    rect[3] = bottom;
    return true;
}

bool MainForm::SetGameViewSize(int width, int height) {
    // A negative side is refused like an empty one: the host's game rect
    // would have its right edge left of its left edge.
    if (width <= 0 || height <= 0) return false;
    // Kept unzoomed, so that a later change of ratio starts from the exact size and not from a
    // truncated one.
    Game.Width = width;
    Game.Height = height;
    Size(Zoomed(width, Game.Ratio), Zoomed(height, Game.Ratio));
    return true;
}

void MainForm::MainForm_Move() { Send(KAPLIB_UI_EVENT_WINDOW, KAPLIB_UI_WINDOW_EVENT_MOVED); }

void MainForm::MainForm_ClientSizeChanged() { Send(KAPLIB_UI_EVENT_WINDOW, KAPLIB_UI_WINDOW_EVENT_RESIZED); }

void MainForm::MainForm_Painted(const forms::Rectangle& area) {
    if (!paintNotice_) return;
    int32_t game[4];
    GetGameViewRect(game);
    // Edges that merely touch do not count: with the picture starting at 96, a painted area that
    // ends at 96 sends nothing.
    const bool over = DevicePixels(area.Left()) < game[2] && DevicePixels(area.Right()) > game[0] &&
                      DevicePixels(area.Top()) < game[3] && DevicePixels(area.Bottom()) > game[1];
    if (over) Send(KAPLIB_UI_EVENT_WINDOW, KAPLIB_UI_WINDOW_EVENT_PAINTED);
}

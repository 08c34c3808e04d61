/*
 * Builds the main window in code and decides when it may speak to the host. The constructor makes
 * the pictures, the three strips and the menu, adds them to the form, and then calls Init, which
 * connects the handlers and sets the starting state. The build steps must come before Init, since
 * it uses the items they create. Events for the host go through Registered, Send and Request,
 * which first ask Live whether this is still the library's current window. Dialogs reach the
 * library through DialogLink, which answers from the same window.
 */
#include "MainForm.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "settings/EventFunc.h"
#include "settings/Library.h"

namespace {

// Shared by the menu, drive and status strips, so that their text has one size.
constexpr float kFontPoints = 9.0f;

// Creates a strip item with its name and caption set; picture labels, lists and the separator
// leave the caption empty.
template <class T>
std::shared_ptr<T> Make(const char* name, const std::string& text = {}) {
    auto item = std::make_shared<T>();
    item->Name(name);
    item->Text(text);
    return item;
}

// A 16 x 16 picture, transparent but for a bar over columns 1 to 14 and
// rows 6 to 10.
forms::Image Bar(forms::Color color) {
    // The 256 pixels are 16 rows of 16, stored row after row, so a pixel's index is y * 16 + x.
    // The bar starts at 6 * 16 + 1 = 97 and ends at 10 * 16 + 14 = 174.
    forms::Image image{16, 16, std::vector<forms::Color>(256, forms::Colors::Transparent)};
    for (int y = 6; y <= 10; ++y)
        for (int x = 1; x <= 14; ++x) image.Pixels[static_cast<size_t>(y) * 16 + x] = color;
    return image;
}

}  // namespace

MainForm::MainForm(Library& library) : library_(library) {
    Name("MainForm");
    Text("KAP");
    BorderStyle(forms::FormBorderStyle::FixedDialog);
    MaximizeBox(false);
    BackgroundColor(forms::Colors::Black);
    ClientAccessibleName("ゲーム画面");
    StartPosition(forms::FormStartPosition::CenterScreen);
    ImeDisabled(true);
    // A first size that does not last: Init ends up calling Size(640, 400), which sets the client
    // area anew from the strip heights.
    ClientSize({632, 452});

    BuildImageLists();
    BuildStatusStrip();
    BuildDriveTool();
    BuildMenu();
    Controls().Add(MainStatus);
    Controls().Add(DriveTool);
    Controls().Add(MainMenu);
    MainMenuStrip(&MainMenu);

    Activated += [this] { MainForm_Activated(); };
    Deactivate += [this] { MainForm_Deactivate(); };
    FormClosing += [this](forms::FormClosingEventArgs& e) { MainForm_Closing(e); };
    FormClosed += [this] { MainForm_Closed(); };

    Init();
}

MainForm::~MainForm() {
    // The pointer hidden by this window is given back.
    if (MouseCursor.Hiding) ShowPointer();
}

// The inactive picture is a black bar, not an empty image, so an indicator that is off still shows
// its shape. The pictures are stored under names, and Init attaches the lists to their strips.
void MainForm::BuildImageLists() {
    DriveStatusImageList.Add("DriveStatusInactive", Bar(forms::Colors::Black));
    DriveStatusImageList.Add("DriveStatusRead", Bar(forms::Colors::Lime));
    DriveStatusImageList.Add("DriveStatusWrite", Bar(forms::Colors::Red));
    StatusImageList.Add("StatusInactive", Bar(forms::Colors::Black));
    StatusImageList.Add("StatusActive", Bar(forms::Colors::Red));
}

void MainForm::BuildMenu() {
    // Makes one menu item and ties its click to a method of this window. A null click is for items
    // that get no handler here, such as the parents of drop-downs. The handler holds a plain
    // pointer to the window, so an item must not be clicked once the window is gone.
    auto item = [this](const char* name, const char* text, void (MainForm::*click)()) {
        auto menuItem = Make<forms::ToolStripMenuItem>(name, text);
        if (click != nullptr) menuItem->Click += [this, click](forms::ToolStripItem&) { (this->*click)(); };
        return menuItem;
    };
    // Hands the same item back, so that the call can wrap the creation of an item in one
    // expression.
    auto right = [](const MenuItem& menuItem) {
        menuItem->Alignment(forms::ToolStripItemAlignment::Right);
        return menuItem;
    };

    DisplayModeMenuItem = item("DisplayModeMenuItem", "画面モード", nullptr);
    FullScreenMenuItem = item("FullScreenMenuItem", "フルスクリーン", &MainForm::FullScreenMenuItem_Click);
    WindowMenuItem = item("WindowMenuItem", "ウインドウ", nullptr);
    WindowVGAMenuItem = item("WindowVGAMenuItem", "標準", &MainForm::WindowVGAMenuItem_Click);
    WindowSVGAMenuItem = item("WindowSVGAMenuItem", "拡大(1.25倍)", &MainForm::WindowSVGAMenuItem_Click);
    WindowXGAMenuItem = item("WindowXGAMenuItem", "拡大(1.6倍)", &MainForm::WindowXGAMenuItem_Click);
    ConfigMenuItem = item("ConfigMenuItem", "設定", nullptr);
    FrameMenuItem = item("FrameMenuItem", "画面描き換え頻度", nullptr);
    FrameAutoMenuItem = item("FrameAutoMenuItem", "自動", &MainForm::FrameAutoMenuItem_Click);
    FrameLowMenuItem = item("FrameLowMenuItem", "低", &MainForm::FrameLowMenuItem_Click);
    FrameMiddleMenuItem = item("FrameMiddleMenuItem", "中", &MainForm::FrameMiddleMenuItem_Click);
    FrameHighMenuItem = item("FrameHighMenuItem", "高", &MainForm::FrameHighMenuItem_Click);
    EnvConfigMenuItem = item("EnvConfigMenuItem", "環境設定", &MainForm::EnvConfigMenuItem_Click);
    SaveFileManagerMenuItem =
        item("SaveFileManagerMenuItem", "セーブファイルマネージャ", &MainForm::SaveFileManagerMenuItem_Click);
    QuickSaveMenuItem = item("QuickSaveMenuItem", "クイックセーブ", nullptr);
    QuickLoadMenuItem = item("QuickLoadMenuItem", "クイックロード", nullptr);
    DebugToolStripMenuItem =
        right(item("DebugToolStripMenuItem", "デバッグ", &MainForm::DebugToolStripMenuItem_Click));
    ControlMenuItem = right(item("ControlMenuItem", "終了", nullptr));
    RestartMenuItem = item("RestartMenuItem", "タイトルに戻る", &MainForm::RestartMenuItem_Click);
    ExitMenuItem = item("ExitMenuItem", "ゲーム終了", &MainForm::ExitMenuItem_Click);
    PauseMenuItem = right(item("PauseMenuItem", "一時停止", &MainForm::PauseMenuItem_Click));
    MouseMenuItem = right(item("MouseMenuItem", "マウス", &MainForm::MouseMenuItem_Click));

    // Hidden from the user, yet still built and added to its menu: the host can choose the
    // automatic type through the channel's frame command, which calls CheckFrameAutoMenu.
    FrameAutoMenuItem->Visible(false);

    WindowMenuItem->DropDownItems().Add(WindowVGAMenuItem);
    WindowMenuItem->DropDownItems().Add(WindowSVGAMenuItem);
    WindowMenuItem->DropDownItems().Add(WindowXGAMenuItem);
    DisplayModeMenuItem->DropDownItems().Add(FullScreenMenuItem);
    DisplayModeMenuItem->DropDownItems().Add(WindowMenuItem);
    FrameMenuItem->DropDownItems().Add(FrameAutoMenuItem);
    FrameMenuItem->DropDownItems().Add(FrameLowMenuItem);
    FrameMenuItem->DropDownItems().Add(FrameMiddleMenuItem);
    FrameMenuItem->DropDownItems().Add(FrameHighMenuItem);
    ConfigMenuItem->DropDownItems().Add(FrameMenuItem);
    ConfigMenuItem->DropDownItems().Add(EnvConfigMenuItem);
    ConfigMenuItem->DropDownItems().Add(SaveFileManagerMenuItem);
    ControlMenuItem->DropDownItems().Add(RestartMenuItem);
    ControlMenuItem->DropDownItems().Add(ExitMenuItem);

    for (const MenuItem& top : {DisplayModeMenuItem, ConfigMenuItem, QuickSaveMenuItem, QuickLoadMenuItem,
                                DebugToolStripMenuItem, ControlMenuItem, PauseMenuItem, MouseMenuItem})
        MainMenu.Items().Add(top);

    MainMenu.Name("MainMenu");
    MainMenu.Dock(forms::DockStyle::Top);
    MainMenu.Font({forms::Font::UiFamily, kFontPoints});
    MainMenu.BackColor(forms::SystemColor::Control);
    MainMenu.SystemRenderMode(true);
}

void MainForm::BuildDriveTool() {
    Drive1Label = Make<forms::ToolStripLabel>("Drive1Label", "ドライブ1");
    Drive1Status = Make<forms::ToolStripLabel>("Drive1Status");
    Drive1List = Make<forms::ToolStripComboBox>("Drive1List");
    DriveSeparator = Make<forms::ToolStripSeparator>("DriveSeparator");
    Drive2Label = Make<forms::ToolStripLabel>("Drive2Label", "ドライブ2");
    Drive2Status = Make<forms::ToolStripLabel>("Drive2Status");
    Drive2List = Make<forms::ToolStripComboBox>("Drive2List");
    // The loops borrow plain pointers; the window's members keep the ownership.
    for (auto* status : {Drive1Status.get(), Drive2Status.get()})
        status->DisplayStyle(forms::ToolStripItemDisplayStyle::Image);
    for (auto* list : {Drive1List.get(), Drive2List.get()}) {
        list->DropDownStyle(forms::ComboBoxStyle::DropDownList);
        list->FlatStyle(forms::FlatStyle::Flat);
        list->Width(180);
        list->DropDownHeight(300);
        list->MaxDropDownItems(32);
        list->IntegralHeight(false);
    }
    // Must follow the creation of both drives' parts, because a Drive holds references to them.
    // DriveAt has an answer for 0 and 1, so the result can be used without a check.
    for (int drive = 0; drive < 2; ++drive) NameDriveParts(*DriveAt(drive));
    DriveTool.Items().Add(Drive1Label);
    DriveTool.Items().Add(Drive1Status);
    DriveTool.Items().Add(Drive1List);
    DriveTool.Items().Add(DriveSeparator);
    DriveTool.Items().Add(Drive2Label);
    DriveTool.Items().Add(Drive2Status);
    DriveTool.Items().Add(Drive2List);

    DriveTool.Name("DriveTool");
    DriveTool.Dock(forms::DockStyle::Top);
    DriveTool.GripVisible(false);
    DriveTool.Font({forms::Font::UiFamily, kFontPoints});
    DriveTool.BackColor(forms::SystemColor::Control);
    DriveTool.SystemRenderMode(true);
    // The strip starts out of sight, and Init also disables both lists.
    DriveTool.Visible(false);
}

void MainForm::BuildStatusStrip() {
    MiscStatus = Make<forms::ToolStripStatusLabel>("MiscStatus");
    PauseLabel = Make<forms::ToolStripStatusLabel>("PauseLabel", "PAUSE");
    PauseStatus = Make<forms::ToolStripStatusLabel>("PauseStatus");
    CapsLabel = Make<forms::ToolStripStatusLabel>("CapsLabel", "CAPS");
    CapsStatus = Make<forms::ToolStripStatusLabel>("CapsStatus");
    KanaLabel = Make<forms::ToolStripStatusLabel>("KanaLabel", "カナ");
    KanaStatus = Make<forms::ToolStripStatusLabel>("KanaStatus");

    MiscStatus->Spring(true);
    PauseLabel->Padding({6, 0, 0, 0});
    PauseStatus->Padding({0, 0, 6, 0});
    CapsLabel->Padding({6, 0, 0, 0});
    KanaLabel->Padding({8, 0, 0, 0});
    KanaStatus->Padding({0, 0, 6, 0});
    for (auto* picture : {PauseStatus.get(), CapsStatus.get(), KanaStatus.get()})
        picture->DisplayStyle(forms::ToolStripItemDisplayStyle::Image);
    // The window starts with just the pause indicator in view; the CAPS and kana pairs are built
    // and connected but hidden.
    for (auto* hidden : {CapsLabel.get(), CapsStatus.get(), KanaLabel.get(), KanaStatus.get()})
        hidden->Visible(false);
    for (auto* indicator : {PauseLabel.get(), PauseStatus.get(), CapsLabel.get(), CapsStatus.get(), KanaLabel.get(),
                            KanaStatus.get()})
        indicator->BackColor(forms::SystemColor::ControlDark);

    // Each picture is read by its indicator's caption, on or off.
    PauseStatus->AccessibleName(PauseLabel->Text());
    CapsStatus->AccessibleName(CapsLabel->Text());
    KanaStatus->AccessibleName(KanaLabel->Text());

    // Caption and picture are separate items, so each needs its own click handler for the whole
    // indicator to respond.
    auto click = [this](const StatusLabel& label, void (MainForm::*handler)()) {
        label->Click += [this, handler](forms::ToolStripItem&) { (this->*handler)(); };
    };
    click(PauseLabel, &MainForm::PauseLabel_Click);
    click(PauseStatus, &MainForm::PauseStatus_Click);
    click(CapsLabel, &MainForm::CapsLabel_Click);
    click(CapsStatus, &MainForm::CapsStatus_Click);
    click(KanaLabel, &MainForm::KanaLabel_Click);
    click(KanaStatus, &MainForm::KanaStatus_Click);

    for (const StatusLabel& label : {MiscStatus, PauseLabel, PauseStatus, CapsLabel, CapsStatus, KanaLabel, KanaStatus})
        MainStatus.Items().Add(label);

    MainStatus.Name("MainStatus");
    MainStatus.SizingGrip(false);
    MainStatus.Font({forms::Font::UiFamily, kFontPoints});
    MainStatus.BackColor(forms::SystemColor::Control);
}

// Runs once, at the end of the constructor, when the strips and their items exist. A second call
// would add the handlers again, and one event would then run them twice.
void MainForm::Init() {
    MainMenu.MenuActivate += [this] { MainMenu_Active(); };
    MainMenu.MenuDeactivate += [this] { MainMenu_Deactive(); };
    InitMouseMenu();
    InitQuickMenu();
    // The drive strip and its lists share one pair of key handlers, while the form's own key
    // presses go to MainForm_KeyDown.
    DriveTool.KeyDown += [this](forms::KeyEventArgs& e) { _KeyDown(e); };
    DriveTool.KeyUp += [this](forms::KeyEventArgs& e) { _KeyUp(e); };
    for (auto* list : {Drive1List.get(), Drive2List.get()}) {
        list->KeyDown += [this](forms::KeyEventArgs& e) { _KeyDown(e); };
        list->KeyUp += [this](forms::KeyEventArgs& e) { _KeyUp(e); };
    }
    Drive1List->SelectedIndexChanged += [this](forms::ToolStripComboBox&) { Drive1List_Select(); };
    Drive2List->SelectedIndexChanged += [this](forms::ToolStripComboBox&) { Drive2List_Select(); };
    Drive1List->Enabled(false);
    Drive2List->Enabled(false);
    DriveTool.ImageList(&DriveStatusImageList);
    MainStatus.ImageList(&StatusImageList);
    // Both drives and the three indicators start as inactive, so a picture is chosen before the
    // host reports a state.
    SetDriveStatusImage(0, KAPLIB_UI_DRIVESTATUS_INACTIVE);
    SetDriveStatusImage(1, KAPLIB_UI_DRIVESTATUS_INACTIVE);
    SetStatusImage(KAPLIB_UI_STATUS_TYPE_PAUSE, KAPLIB_UI_STATUS_INACTIVE);
    SetStatusImage(KAPLIB_UI_STATUS_TYPE_CAPS, KAPLIB_UI_STATUS_INACTIVE);
    SetStatusImage(KAPLIB_UI_STATUS_TYPE_KANA, KAPLIB_UI_STATUS_INACTIVE);
    KeyDown += [this](forms::KeyEventArgs& e) { MainForm_KeyDown(e); };
    Move += [this] { MainForm_Move(); };
    ClientSizeChanged += [this] { MainForm_ClientSizeChanged(); };
    Painted += [this](const forms::Rectangle& area) { MainForm_Painted(area); };
    MouseMove += [this](const forms::MouseEventArgs& e) { MainForm_MouseMove(e); };
    MouseClick += [this](const forms::MouseEventArgs& e) { MainForm_MouseClick(e); };
    // The timer exists from here on. InitMouseMenu has run earlier, while this pointer was still
    // null, so it must not use the timer.
    MouseCursor.Timer = std::make_unique<forms::Timer>();
    MouseCursor.Timer->Tick += [this] { MouseTimer(); };
    MouseCursor.Timer->Interval(1000);
    Config = nullptr;
    // The basic game view, 640 by 400 at ratio 1. It is set before the call of Size, because the
    // size handler is already connected and may run during that call.
    Game.Width = 640;
    Game.Height = 400;
    Game.Ratio = 1.0f;
    Size(640, 400);
    // Both items are built and connected but start hidden.
    SaveFileManagerMenuItem->Visible(false);
    DebugToolStripMenuItem->Visible(false);
}

// Sizes the client area so that a game view of Width by Height fits between the menu and the
// status strip. With strips of 24 and 22, a height of 400 gives 446. The drive strip's height is
// not counted. The sum is made in 64 bits and capped at INT32_MAX, since a height near that limit
// plus the strips would overflow an int.
void MainForm::Size(int Width, int Height) {
    // The strip heights count also while the strips are hidden in full screen.
    const int64_t height = int64_t{Height} + MainMenu.Height() + MainStatus.Height();
    ClientSize({Width, static_cast<int>(std::min<int64_t>(height, INT32_MAX))});
}

// Compares addresses, so it is false while the library has no window or already holds another one.
// Send, Request and Registered rely on this test.
bool MainForm::Live() const { return library_.Window() == this; }

bool MainForm::Registered(KAPLIB_UI_EVENT Event) const { return Live() && library_.Callbacks().Registered(Event); }

// An empty result from a window that is not current means that no callback was run, which a caller
// can tell apart from a result code the host gave. Otherwise the callbacks' answer is passed on
// unchanged.
std::optional<KAPLIB_RESULT> MainForm::Send(KAPLIB_UI_EVENT Event, intptr_t Arg1, intptr_t Arg2, intptr_t Arg3) {
    if (!Live()) return std::nullopt;
    return library_.Callbacks().Send(Event, Arg1, Arg2, Arg3);
}

// For a window that is not current the answer is false and the host is not asked, so callers see
// the same as a refusal.
bool MainForm::Request(KAPLIB_UI_EVENT Event, intptr_t Arg1, intptr_t Arg2, intptr_t Arg3) {
    return Live() && library_.Callbacks().Request(Event, Arg1, Arg2, Arg3);
}

// A dialog's link lives and ends with its window's place in the library, even if the window object
// itself still exists.
bool MainForm::DialogLink::IsAlive() const { return window_.Live(); }

// Returns a reference, so the library must hold a record whenever a dialog asks for it.
EnvConfig& MainForm::DialogLink::TheRecord() const { return *window_.library_.Record(); }

// Goes to the callbacks directly because the window's own Send has no fourth argument. It does not
// test Live itself; that question is answered by IsAlive.
std::optional<KAPLIB_RESULT> MainForm::DialogLink::Deliver(KAPLIB_UI_EVENT Event, intptr_t Arg1, intptr_t Arg2,
                                                           intptr_t Arg3, intptr_t Arg4) {
    return window_.library_.Callbacks().Send(Event, Arg1, Arg2, Arg3, Arg4);
}

// Lets the quick menus follow a switch made in a dialog at once, through the same method that the
// settings channel uses after a host's change.
void MainForm::DialogLink::OnQuickSaveSwitched(bool enabled) { window_.EnableQuickMenu(enabled); }

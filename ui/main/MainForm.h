#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "forms/Form.h"
#include "forms/ImageList.h"
#include "forms/MenuStrip.h"
#include "forms/StatusStrip.h"
#include "forms/Timer.h"
#include "forms/ToolStrip.h"
#include "forms/ToolStripComboBox.h"
#include "forms/ToolStripLabel.h"
#include "forms/ToolStripMenuItem.h"
#include "forms/ToolStripSeparator.h"
#include "forms/ToolStripStatusLabel.h"
#include "kapui.h"
#include "settings/HostLink.h"

class EnvConfigForm;
class Library;
class SFManagerForm;

// The library's one top-level window: the game view, the menu bar, the
// hidden drive tool strip and the status strip with the indicators.
class MainForm : public forms::Form {
public:
    using MenuItem = std::shared_ptr<forms::ToolStripMenuItem>;
    using StatusLabel = std::shared_ptr<forms::ToolStripStatusLabel>;

    // The library whose current window this is while it is so.
    explicit MainForm(Library& library);
    ~MainForm() override;
    using forms::Form::Size;

    // Construction and layout
    void Init();
    void Size(int Width, int Height);

    // Display modes and game view geometry
    bool IsFullScreen() const;
    KAPLIB_UI_MENU_WINDOW_TYPE WindowType() const;
    KAPLIB_UI_MENU_FRAME_TYPE Frame() const;
    void CheckFullScreenMenu();
    void CheckWindowVGAMenu();
    void CheckWindowSVGAMenu();
    void CheckWindowXGAMenu();
    void CheckFrameAutoMenu();
    void CheckFrameLowMenu();
    void CheckFrameMiddleMenu();
    void CheckFrameHighMenu();
    bool GetGameViewRect(int32_t* rect);
    bool SetGameViewSize(int width, int height);

    void FullScreenMenuItem_Click();
    void WindowVGAMenuItem_Click();
    void WindowSVGAMenuItem_Click();
    void WindowXGAMenuItem_Click();
    void FrameAutoMenuItem_Click();
    void FrameLowMenuItem_Click();
    void FrameMiddleMenuItem_Click();
    void FrameHighMenuItem_Click();
    void FullScreen();
    void Window();
    void MainForm_Move();
    void MainForm_ClientSizeChanged();

    // Additions the host opts into (window channel, from 0x100): the paint
    // notice, and a size or full screen taken as when the user chose it and
    // the host accepted, with no request sent.
    void SendPaintNotice(bool send) { paintNotice_ = send; }
    bool ApplyWindowType(int type);
    void ApplyFullScreen(bool enter);
    void MainForm_Painted(const forms::Rectangle& area);
    // The keyboard reaches the settings dialog's assignment buttons (Tab,
    // Space and Enter); the dialog reads it through its link as it opens.
    void KeyboardReach(bool reach) { keyboardReach_ = reach; }

    // Pause, focus, mouse cursor, shortcuts and closing
    void EnableMouseMenu(bool enable);
    void InitMouseMenu();
    void ShowMouseCursor();
    void HideMouseCursor();

    void MainMenu_Active();
    void MainMenu_Deactive();
    void MainForm_Activated();
    void MainForm_Deactivate();
    void PauseMenuItem_Click();
    void PauseLabel_Click();
    void PauseStatus_Click();
    void MouseMenuItem_Click();
    void MouseTimer();
    void MainForm_MouseMove(const forms::MouseEventArgs& e);
    void MainForm_MouseClick(const forms::MouseEventArgs& e);
    void MainForm_KeyDown(forms::KeyEventArgs& e);
    void _KeyDown(forms::KeyEventArgs& e);
    void _KeyUp(forms::KeyEventArgs& e);
    void RestartMenuItem_Click();
    void ExitMenuItem_Click();
    void MainForm_Closing(forms::FormClosingEventArgs& e);
    void MainForm_Closed();
    void DebugToolStripMenuItem_Click();
    void DisableSaveFileManager();
    void EnvConfigMenuItem_Click();
    void SaveFileManagerMenuItem_Click();
    void PressPrintScreenKey();
    // The library ends while a dialog of the window is open: the dialog
    // ends too, without a word to the host.
    void CloseDialogs();

    // Drive toolbar and status indicators
    void SelectDrive(int drive, int index);
    void SetDriveList(int drive, const char* const* titles);
    void AddDriveList(int drive, const char* title);
    void SetDriveStatus(int drive, int status);
    void SetDriveLabel(int drive, const char* label);
    void SwapDrive();
    void SetStatus(int type, int status);
    void SetDriveStatusImage(int drive, int status);
    void SetStatusImage(int type, int status);
    void Drive1List_Select();
    void Drive2List_Select();
    void CapsLabel_Click();
    void CapsStatus_Click();
    void KanaLabel_Click();
    void KanaStatus_Click();

    // Quick save and quick load menus
    void InitQuickMenu();
    MenuItem CreateQuickMenu(int index);
    void EnableQuickMenu(bool enable);
    void SetQuickMenu(int index, const int64_t* time);
    void QuickSaveMenuItem_Click(forms::ToolStripItem& sender);
    void QuickLoadMenuItem_Click(forms::ToolStripItem& sender);

    // Controls
    forms::MenuStrip MainMenu;
    forms::ToolStrip DriveTool;
    forms::StatusStrip MainStatus;
    forms::ImageList DriveStatusImageList;
    forms::ImageList StatusImageList;

    MenuItem DisplayModeMenuItem, FullScreenMenuItem, WindowMenuItem, WindowVGAMenuItem, WindowSVGAMenuItem,
        WindowXGAMenuItem;
    MenuItem ConfigMenuItem, FrameMenuItem, FrameAutoMenuItem, FrameLowMenuItem, FrameMiddleMenuItem,
        FrameHighMenuItem, EnvConfigMenuItem, SaveFileManagerMenuItem;
    MenuItem QuickSaveMenuItem, QuickLoadMenuItem;
    MenuItem DebugToolStripMenuItem, ControlMenuItem, RestartMenuItem, ExitMenuItem, PauseMenuItem, MouseMenuItem;

    std::shared_ptr<forms::ToolStripLabel> Drive1Label, Drive1Status, Drive2Label, Drive2Status;
    std::shared_ptr<forms::ToolStripComboBox> Drive1List, Drive2List;
    std::shared_ptr<forms::ToolStripSeparator> DriveSeparator;

    StatusLabel MiscStatus, PauseLabel, PauseStatus, CapsLabel, CapsStatus, KanaLabel, KanaStatus;

    // State records
    struct _WindowState {
        forms::Point Location;
        forms::Size Size;
        bool Pause = false;
        bool Active = false;
        bool Menu = false;
    } _Window;

    struct _MouseCursor {
        bool Hiding = false;
        int32_t HideCnt = 0;
        std::unique_ptr<forms::Timer> Timer;
        struct _Old {
            int32_t X = 0;
            int32_t Y = 0;
        } Position;
        bool Capture = false;
    } MouseCursor;

    // The open settings dialog, if any (not the settings record).
    EnvConfigForm* Config = nullptr;
    // The open save-file manager, if any.
    SFManagerForm* Manager = nullptr;

    struct _Tool {
        // -1 until the host selects: a user's first choice is then reported.
        int32_t Drive1Select = -1;
        int32_t Drive2Select = -1;
    } Tool;

    struct _Game {
        int32_t Width = 0;
        int32_t Height = 0;
        float Ratio = 0.0f;
    } Game;

    struct _Status {
        bool Pause = false;
        bool Caps = false;
        bool Kana = false;
    } Status;

    // What the window hands each dialog it opens; a benchmark that makes a
    // dialog of its own takes it from here.
    HostLink& Link() { return link_; }

private:
    Library& library_;

    // The dialogs' link: alive while this is the library's current window.
    class DialogLink final : public HostLink {
    public:
        explicit DialogLink(MainForm& window) : window_(window) {}

    private:
        bool IsAlive() const override;
        EnvConfig& TheRecord() const override;
        std::optional<KAPLIB_RESULT> Deliver(KAPLIB_UI_EVENT Event, intptr_t Arg1, intptr_t Arg2, intptr_t Arg3,
                                             intptr_t Arg4) override;
        void OnQuickSaveSwitched(bool enabled) override;
        bool HasKeyboardReach() const override { return window_.keyboardReach_; }

        MainForm& window_;
    };
    DialogLink link_{*this};

    // The send rule, for the library's current window only: a window that
    // KAPUI_Init is still building, or one the host has released, no longer
    // speaks to the host.
    bool Live() const;
    bool Registered(KAPLIB_UI_EVENT Event) const;
    std::optional<KAPLIB_RESULT> Send(KAPLIB_UI_EVENT Event, intptr_t Arg1 = 0, intptr_t Arg2 = 0, intptr_t Arg3 = 0);
    bool Request(KAPLIB_UI_EVENT Event, intptr_t Arg1 = 0, intptr_t Arg2 = 0, intptr_t Arg3 = 0);

    // Opens a new dialog of the window modally, held in slot while it is
    // open; a second opening meanwhile does nothing. The game is held around
    // it; closed runs right after the dialog has closed.
    template <class Dialog>
    void OpenDialog(Dialog* MainForm::*slot, const std::function<void(Dialog&)>& closed = nullptr);
    void FitToPrimaryDisplay(forms::Form& dialog);
    std::vector<forms::Form*> openDialogs_;

    void BuildMenu();
    void BuildDriveTool();
    void BuildStatusStrip();
    void BuildImageLists();

    // One size item: asks the host, then takes the size.
    void SelectWindowSize(forms::ToolStripMenuItem& item, KAPLIB_UI_MENU_WINDOW_TYPE type, float ratio);
    // What an accepted size choice does: marks, windowed layout, ratio, size.
    void TakeWindowSize(forms::ToolStripMenuItem& item, KAPLIB_UI_MENU_WINDOW_TYPE type, float ratio);
    bool paintNotice_ = false;
    bool keyboardReach_ = false;
    void SelectFrame(forms::ToolStripMenuItem& item, KAPLIB_UI_MENU_FRAME_TYPE type);
    void CheckOnly(forms::ToolStripMenuItem& item, std::initializer_list<forms::ToolStripMenuItem*> group);
    void CheckDisplayMode(forms::ToolStripMenuItem& item);
    void CheckFrameMenu(forms::ToolStripMenuItem& item);

    // The four pause steps.
    void RequestPause(bool pause);
    void AutomaticPause();
    void AutomaticResume();
    // A successful return to the title or quick load drops the user's pause.
    void DropPauseAndResume();
    bool BackgroundRun() const;
    void ShowPointer();
    void HidePointer();

    struct Drive {
        forms::ToolStripLabel& Label;
        forms::ToolStripLabel& Status;
        forms::ToolStripComboBox& List;
        int32_t& Select;
    };
    // Nothing for a number other than 0 and 1.
    std::optional<Drive> DriveAt(int drive);
    void DriveList_Select(int drive);
    void EnableDriveList(forms::ToolStripComboBox& list);
    // A screen reader reads a drive's picture and list by the drive's label.
    static void NameDriveParts(const Drive& drive);
    void FocusDriveTool();
    forms::ToolStripStatusLabel* StatusPicture(int type);
    void ToggleStatus(KAPLIB_UI_STATUS_TYPE type, bool& flag);

    int QuickSlotOf(const forms::ToolStripMenuItem& menu, const forms::ToolStripItem& sender) const;
    forms::ToolStripMenuItem& QuickItem(forms::ToolStripMenuItem& menu, int slot);
};

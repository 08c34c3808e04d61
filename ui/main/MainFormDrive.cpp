/*
 * Shows two drives and the status indicators, and passes choices between them and the host.
 * DriveAt bundles the controls of one drive with its recorded selection, and the drive methods
 * work through that bundle. The record separates the host's choices from the user's: SelectDrive
 * writes it before touching the list, and DriveList_Select reports only a selection that differs
 * from it. For the indicators, SetStatus takes a state from the host, while a click goes through
 * ToggleStatus, which asks the host first.
 */
#include "MainForm.h"

#include <string>
#include <utility>
#include <vector>

#include "win32/Cp932.h"

// Drives are numbered from 0, and other numbers give an empty result that callers must test.
// Select has to refer to the field in Tool, because the selection handler builds its own Drive and
// must see what SelectDrive recorded.
std::optional<MainForm::Drive> MainForm::DriveAt(int drive) {
    if (drive == 0) return Drive{*Drive1Label, *Drive1Status, *Drive1List, Tool.Drive1Select};
    if (drive == 1) return Drive{*Drive2Label, *Drive2Status, *Drive2List, Tool.Drive2Select};
    return std::nullopt;
}

void MainForm::SetDriveLabel(int drive, const char* label) {
    auto d = DriveAt(drive);
    if (!d || label == nullptr) return;
    d->Label.Text(win32::DecodeAnsi(label));
    // The accessible names are copies of the label's text, so they have to be renewed whenever it
    // changes.
    NameDriveParts(*d);
}

void MainForm::NameDriveParts(const Drive& drive) {
    drive.Status.AccessibleName(drive.Label.Text());
    drive.List.AccessibleName(drive.Label.Text());
}

void MainForm::SelectDrive(int drive, int index) {
    auto d = DriveAt(drive);
    if (!d) return;
    // Recorded before the selection changes, so the selection handler finds
    // nothing to report: the host is never told of its own choice.
    if (index >= 0 && index < static_cast<int>(d->List.Items().size())) {
        d->Select = index;
        d->List.SelectedIndex(index);
    } else {
        d->Select = -1;
        d->List.SelectedIndex(-1);
    }
}

void MainForm::EnableDriveList(forms::ToolStripComboBox& list) {
    // A list becomes usable with its first entry; an empty one stays as it is.
    if (!list.Enabled() && !list.Items().empty()) list.Enabled(true);
}

void MainForm::AddDriveList(int drive, const char* title) {
    auto d = DriveAt(drive);
    if (!d || title == nullptr) return;
    d->List.AddItem(win32::DecodeAnsi(title));
    EnableDriveList(d->List);
}

void MainForm::SetDriveList(int drive, const char* const* titles) {
    auto d = DriveAt(drive);
    if (!d || titles == nullptr) return;
    // One change of the list however long the array: its peer takes the
    // titles in at once.
    std::vector<std::string> decoded;
    // The array must end with a null pointer, as no count is passed.
    for (const char* const* title = titles; *title != nullptr; ++title) decoded.push_back(win32::DecodeAnsi(*title));
    d->List.AddItems(std::move(decoded));
    EnableDriveList(d->List);
}

void MainForm::SetDriveStatus(int drive, int status) { SetDriveStatusImage(drive, status); }

void MainForm::SetDriveStatusImage(int drive, int status) {
    auto d = DriveAt(drive);
    // The status doubles as the image index below, so a value outside this range must not get
    // through.
    if (!d || status < KAPLIB_UI_DRIVESTATUS_INACTIVE || status > KAPLIB_UI_DRIVESTATUS_WRITE) return;
    d->Status.ImageIndex(status);
    // The states are read, changed and written back so that flags other than Busy survive.
    forms::AccessibleState state = d->Status.AccessibleStates();
    state.Busy = status != KAPLIB_UI_DRIVESTATUS_INACTIVE;
    d->Status.AccessibleStates(state);
}

void MainForm::SwapDrive() {
    // Sets a fixed order with drive 2 first, so a second call does not swap back. Drive numbers
    // keep their meaning, since DriveAt goes by control and not by position.
    DriveTool.Items().Reorder({Drive2Label, Drive2Status, Drive2List, DriveSeparator, Drive1Label, Drive1Status,
                               Drive1List});
}

void MainForm::DriveList_Select(int drive) {
    auto d = DriveAt(drive);
    // The result of DriveAt is used untested: the two callers pass 0 and 1, which it knows.
    const int selected = d->List.SelectedIndex();
    // If entry 0 is recorded and the user picks 2, the host is told 2. Picking 0 again sends
    // nothing, yet the focus still leaves the list.
    if (selected != d->Select) {
        Send(KAPLIB_UI_EVENT_DRIVE, KAPLIB_UI_DRIVE_SELECT, drive, selected);
        // Read again: the host may have selected another entry while it was told.
        d->Select = d->List.SelectedIndex();
    }
    FocusDriveTool();
}

void MainForm::Drive1List_Select() { DriveList_Select(0); }

void MainForm::Drive2List_Select() { DriveList_Select(1); }

void MainForm::SetStatus(int type, int status) {
    const bool active = status == KAPLIB_UI_STATUS_ACTIVE;
    switch (type) {
    case KAPLIB_UI_STATUS_TYPE_CAPS: Status.Caps = active; break;
    case KAPLIB_UI_STATUS_TYPE_KANA: Status.Kana = active; break;
    case KAPLIB_UI_STATUS_TYPE_PAUSE: Status.Pause = active; break;
    default: break;
    }
    SetStatusImage(type, status);
}

// Null stands for an unknown type, which SetStatusImage then ignores.
forms::ToolStripStatusLabel* MainForm::StatusPicture(int type) {
    switch (type) {
    case KAPLIB_UI_STATUS_TYPE_CAPS: return CapsStatus.get();
    case KAPLIB_UI_STATUS_TYPE_KANA: return KanaStatus.get();
    case KAPLIB_UI_STATUS_TYPE_PAUSE: return PauseStatus.get();
    default: return nullptr;
    }
}

void MainForm::SetStatusImage(int type, int status) {
    forms::ToolStripStatusLabel* picture = StatusPicture(type);
    if (picture == nullptr || (status != KAPLIB_UI_STATUS_INACTIVE && status != KAPLIB_UI_STATUS_ACTIVE)) return;
    picture->ImageIndex(status);
    // The red bar is the indicator on.
    forms::AccessibleState state = picture->AccessibleStates();
    state.Checked = status == KAPLIB_UI_STATUS_ACTIVE;
    picture->AccessibleStates(state);
}

void MainForm::ToggleStatus(KAPLIB_UI_STATUS_TYPE type, bool& flag) {
    // If the host refuses, both the flag and the picture keep their state.
    if (!Request(KAPLIB_UI_EVENT_STATUS, type)) return;
    flag = !flag;
    SetStatusImage(type, flag ? KAPLIB_UI_STATUS_ACTIVE : KAPLIB_UI_STATUS_INACTIVE);
}

void MainForm::CapsLabel_Click() { CapsStatus_Click(); }

void MainForm::CapsStatus_Click() { ToggleStatus(KAPLIB_UI_STATUS_TYPE_CAPS, Status.Caps); }

void MainForm::KanaLabel_Click() { KanaStatus_Click(); }

void MainForm::KanaStatus_Click() { ToggleStatus(KAPLIB_UI_STATUS_TYPE_KANA, Status.Kana); }

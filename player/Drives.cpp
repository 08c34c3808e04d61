/*
 * Keeps the library's first drive list in step with the core's disk drive. Show builds the titles
 * and hands them over, then ShowInsertedDisk sets the selection; Choose passes a user's pick to
 * the core and calls ShowInsertedDisk again. The selection is read back from the core each time,
 * not assumed from the request.
 */
#include "Drives.h"

#include <iostream>

#include "Text.h"

namespace kapplay {

Drives::Drives(UiConnection& ui, Core& core, std::string contentName)
    : ui_(ui), core_(core), contentName_(std::move(contentName)) {}

void Drives::Show() {
    View& drive = views_[0];
    // Starting afresh keeps a repeated Show from appending the titles twice.
    drive = {};
    if (core_.HasDiskControl()) {
        drive.label = "FD1";
        for (unsigned index = 0; index < core_.Disks(); ++index)
            drive.titles.push_back(Utf8ToCp932(core_.DiskLabel(index)));
        ui_.SetPointer(KAPLIB_UI_CONFIG_DRIVE, KAPLIB_UI_DRIVE_LABEL, reinterpret_cast<const void*>(0), drive.label.c_str());
    } else {
        drive.titles.push_back(Utf8ToCp932(contentName_));
    }
    std::vector<const char*> titles;
    for (const std::string& title : drive.titles) titles.push_back(title.c_str());
    // No count goes along, so a null pointer closes the list.
    titles.push_back(nullptr);
    ui_.SetPointer(KAPLIB_UI_CONFIG_DRIVE, KAPLIB_UI_DRIVE_LIST, reinterpret_cast<const void*>(0), titles.data());
    ShowInsertedDisk();
}

// The selection and the access picture follow the drive: the inserted
// image, or none with the tray open.
void Drives::ShowInsertedDisk() {
    View& drive = views_[0];
    const bool disks = core_.HasDiskControl();
    const unsigned inserted = disks ? core_.InsertedDisk() : 0;
    // With three images and an open tray InsertedDisk gives 3, which is past the titles and
    // becomes -1. Without disk control, index 0 selects the content's own title.
    drive.selected = inserted < drive.titles.size() ? static_cast<int>(inserted) : -1;
    ui_.Set(KAPLIB_UI_CONFIG_DRIVE, KAPLIB_UI_DRIVE_SELECT, 0, drive.selected);
    if (disks)
        ui_.Set(KAPLIB_UI_CONFIG_DRIVE, KAPLIB_UI_DRIVE_STATUS, 0,
                drive.selected >= 0 ? KAPLIB_UI_DRIVESTATUS_READ : KAPLIB_UI_DRIVESTATUS_INACTIVE);
}

// The list shows what the drive holds afterwards, also when the core
// refused.
KAPLIB_RESULT Drives::Choose(intptr_t what, intptr_t drive, intptr_t index) {
    if (what != KAPLIB_UI_DRIVE_SELECT || drive != 0 || !core_.HasDiskControl()) return KAPLIB_RESULT_FAILURE;
    bool done = false;
    // An index past the images, or below -1, leaves the drive alone and ends as a failure.
    if (index >= 0 && static_cast<uintptr_t>(index) < core_.Disks())
        done = core_.InsertDisk(static_cast<unsigned>(index));
    else if (index == -1)
        done = core_.EjectDisk();
    if (!done)
        std::cerr << "kapplay: " << (index == -1 ? std::string("the core keeps its disk in")
                                                 : "the core did not take disk " + std::to_string(index + 1))
                  << std::endl;
    ShowInsertedDisk();
    return done ? KAPLIB_RESULT_SUCCESS : KAPLIB_RESULT_FAILURE;
}

}  // namespace kapplay

#pragma once

#include <string>
#include <string_view>

#include "kapui.h"

namespace kapdemo {

// One event as the demo host prints it and names it for --refuse.
struct EventDescription {
    // "MENU:PAUSE", "CONFIG:SOUND", "MOVIE_VIDEO_CONFIG": the event's name
    // and, where it has one, the name of its sub-code.
    std::string key;
    // "MENU: PAUSE 1", "DRIVE: SELECT drive=0 index=2"; texts from the
    // library are shown in UTF-8.
    std::string text;
};

EventDescription DescribeEvent(KAPLIB_UI_EVENT event, void* arg1, void* arg2, void* arg3, void* arg4);

// Whether a --refuse entry names an event ("MENU") or an event and one of
// its sub-codes ("MENU:PAUSE").
bool IsEventKey(std::string_view key);

// Whether the entry refuses the event with this key.
bool KeyMatches(std::string_view entry, std::string_view key);

}  // namespace kapdemo

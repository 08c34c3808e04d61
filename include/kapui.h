/*
 * kapui.h - the interface between an emulator host and the ui library.
 *
 * The host loads libui.so, attaches its callbacks, calls KAPUI_Init, loads its
 * settings with KAPUI_SetConfig, shows the main window, runs its message loop
 * until WM_QUIT and finally calls KAPUI_Term. Every pointer-sized argument may
 * carry a plain 32-bit integer; getters write scalar results as 32-bit
 * integers. Text crosses the boundary as NUL-terminated code page 932 strings.
 */
#ifndef KAPUI_H
#define KAPUI_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* In C++ every enumeration is int-based, as in C, so that any 32-bit value a
 * caller passes is a valid value of its type. */
#ifdef __cplusplus
#define KAPLIB_ENUM(name) enum name : int
#else
/* A C enumeration has no portable way to name its base type, so C hosts rely on the compiler
   choosing a 32-bit one, which matches the C++ branch. */
#define KAPLIB_ENUM(name) enum name
#endif

#if defined(__GNUC__)
/* Keeps the entry points visible to a host that looks them up by name, even when the library is
   built with hidden visibility as the default. */
#define KAPUI_API __attribute__((visibility("default")))
#else
#define KAPUI_API
#endif

typedef KAPLIB_ENUM(KAPLIB_RESULT) {
    KAPLIB_RESULT_SUCCESS = 0,
    KAPLIB_RESULT_FAILURE = 1
} KAPLIB_RESULT;

/* Events sent to the host, and the callback slot each one is read from. */
typedef KAPLIB_ENUM(KAPLIB_UI_EVENT) {
    KAPLIB_UI_EVENT_MENU = 0,
    KAPLIB_UI_EVENT_DRIVE = 1,
    KAPLIB_UI_EVENT_STATUS = 2,             /* sent through slot 0 */
    KAPLIB_UI_EVENT_WINDOW = 3,
    KAPLIB_UI_EVENT_CONFIG = 4,
    KAPLIB_UI_EVENT_MOVIE_VIDEO_CONFIG = 5,
    KAPLIB_UI_EVENT_MOVIE_SOUND_CONFIG = 6,
    KAPLIB_UI_EVENT_SOUND_REINIT = 7,       /* sent through slot 4 */
    KAPLIB_UI_EVENT_SAVEFILE = 8
} KAPLIB_UI_EVENT;

#define KAPLIB_UI_EVENT_SLOT_COUNT 9

typedef KAPLIB_RESULT (*KAPUI_EVENTFUNC)(KAPLIB_UI_EVENT Event, void* Arg1, void* Arg2, void* Arg3,
                                         void* Arg4);

/* Menu sub-codes: event 0 and configuration item 1. */
typedef KAPLIB_ENUM(KAPLIB_UI_MENU) {
    KAPLIB_UI_MENU_FULLSCREEN = 0,
    KAPLIB_UI_MENU_WINDOW = 1,
    KAPLIB_UI_MENU_FRAME = 2,
    KAPLIB_UI_MENU_QUICKSAVE = 5,
    KAPLIB_UI_MENU_QUICKLOAD = 6,
    KAPLIB_UI_MENU_MOUSE = 7,
    KAPLIB_UI_MENU_PAUSE = 8,
    KAPLIB_UI_MENU_RESET = 9,
    KAPLIB_UI_MENU_EXIT = 10
} KAPLIB_UI_MENU;

typedef KAPLIB_ENUM(KAPLIB_UI_MENU_WINDOW_TYPE) {
    KAPLIB_UI_MENU_WINDOW_TYPE_VGA = 0,  /* zoom 1.0 */
    KAPLIB_UI_MENU_WINDOW_TYPE_SVGA = 1, /* zoom 1.25 */
    KAPLIB_UI_MENU_WINDOW_TYPE_XGA = 2   /* zoom 1.6 */
} KAPLIB_UI_MENU_WINDOW_TYPE;

typedef KAPLIB_ENUM(KAPLIB_UI_MENU_FRAME_TYPE) {
    KAPLIB_UI_MENU_FRAME_TYPE_AUTO = 0,
    KAPLIB_UI_MENU_FRAME_TYPE_LOW = 1,
    KAPLIB_UI_MENU_FRAME_TYPE_MIDDLE = 2,
    KAPLIB_UI_MENU_FRAME_TYPE_HIGH = 3
} KAPLIB_UI_MENU_FRAME_TYPE;

/* Drive sub-codes: event 1 (select only) and configuration item 2. */
typedef KAPLIB_ENUM(KAPLIB_UI_DRIVE) {
    KAPLIB_UI_DRIVE_SELECT = 0,
    KAPLIB_UI_DRIVE_LIST = 1,
    KAPLIB_UI_DRIVE_ADD = 2,
    KAPLIB_UI_DRIVE_STATUS = 3,
    KAPLIB_UI_DRIVE_LABEL = 4,
    KAPLIB_UI_DRIVE_SWAP = 5
} KAPLIB_UI_DRIVE;

typedef KAPLIB_ENUM(KAPLIB_UI_DRIVESTATUS) {
    KAPLIB_UI_DRIVESTATUS_INACTIVE = 0,
    KAPLIB_UI_DRIVESTATUS_READ = 1,
    KAPLIB_UI_DRIVESTATUS_WRITE = 2
} KAPLIB_UI_DRIVESTATUS;

typedef KAPLIB_ENUM(KAPLIB_UI_STATUS_TYPE) {
    KAPLIB_UI_STATUS_TYPE_CAPS = 0,
    KAPLIB_UI_STATUS_TYPE_KANA = 1,
    KAPLIB_UI_STATUS_TYPE_PAUSE = 2
} KAPLIB_UI_STATUS_TYPE;

typedef KAPLIB_ENUM(KAPLIB_UI_STATUS) {
    KAPLIB_UI_STATUS_INACTIVE = 0,
    KAPLIB_UI_STATUS_ACTIVE = 1
} KAPLIB_UI_STATUS;

/* Window sub-codes: configuration item 0. */
typedef KAPLIB_ENUM(KAPLIB_UI_WINDOW) {
    KAPLIB_UI_WINDOW_HANDLE = 0,
    KAPLIB_UI_WINDOW_HIDE = 1,
    KAPLIB_UI_WINDOW_SHOW = 2,
    KAPLIB_UI_WINDOW_GAME_SIZE = 3,
    KAPLIB_UI_WINDOW_GAME_RECT = 4, /* in the device pixels of the native window */
    KAPLIB_UI_WINDOW_TITLE = 5
} KAPLIB_UI_WINDOW;

/* Window notifications: event 3. */
typedef KAPLIB_ENUM(KAPLIB_UI_WINDOW_EVENT) {
    KAPLIB_UI_WINDOW_EVENT_MOVED = 0,
    KAPLIB_UI_WINDOW_EVENT_RESIZED = 1
} KAPLIB_UI_WINDOW_EVENT;

typedef KAPLIB_ENUM(KAPLIB_UI_CONFIG) {
    KAPLIB_UI_CONFIG_WINDOW = 0,
    KAPLIB_UI_CONFIG_MENU = 1,
    KAPLIB_UI_CONFIG_DRIVE = 2,
    KAPLIB_UI_CONFIG_STATUS = 3,
    KAPLIB_UI_CONFIG_SOUND = 4,
    KAPLIB_UI_CONFIG_TENKEY = 5,
    KAPLIB_UI_CONFIG_KEYBOARD = 6,
    KAPLIB_UI_CONFIG_JOYPAD = 7,
    KAPLIB_UI_CONFIG_MISC = 8,
    KAPLIB_UI_CONFIG_SYSTEM = 9,
    KAPLIB_UI_CONFIG_GRAPHICS = 10,
    KAPLIB_UI_CONFIG_SAVEFILEMANAGER = 11
} KAPLIB_UI_CONFIG;

typedef KAPLIB_ENUM(KAPLIB_UI_SOUND) {
    KAPLIB_UI_SOUND_QUALITY = 0,
    KAPLIB_UI_SOUND_SOURCE = 1,
    KAPLIB_UI_SOUND_FDDSEEK = 2,
    KAPLIB_UI_SOUND_VOLUME = 3
} KAPLIB_UI_SOUND;

typedef KAPLIB_ENUM(KAPLIB_UI_SOUND_SOURCE_TYPE) {
    KAPLIB_UI_SOUND_SOURCE_BEEP = 0,
    KAPLIB_UI_SOUND_SOURCE_FM = 1,
    KAPLIB_UI_SOUND_SOURCE_MIDI = 2,
    KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE_LIST = 3,
    KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE = 4,
    KAPLIB_UI_SOUND_SOURCE_DISABLE_BEEP = 5
} KAPLIB_UI_SOUND_SOURCE_TYPE;

typedef KAPLIB_ENUM(KAPLIB_UI_SOUND_QUALITY_VALUE) {
    KAPLIB_UI_SOUND_QUALITY_NONE = 0,
    KAPLIB_UI_SOUND_QUALITY_LOW = 1,
    KAPLIB_UI_SOUND_QUALITY_MIDDLE = 2,
    KAPLIB_UI_SOUND_QUALITY_HIGH = 3
} KAPLIB_UI_SOUND_QUALITY_VALUE;

/* Flags of event 7. */
typedef KAPLIB_ENUM(KAPLIB_UI_SOUND_REINIT) {
    KAPLIB_UI_SOUND_REINIT_QUALITY = 1,
    KAPLIB_UI_SOUND_REINIT_MIDI = 2
} KAPLIB_UI_SOUND_REINIT;

typedef KAPLIB_ENUM(KAPLIB_UI_KEYBOARD) {
    KAPLIB_UI_KEYBOARD_ASSIGN_OPTION1 = 0,
    KAPLIB_UI_KEYBOARD_ASSIGN_OPTION2 = 1,
    KAPLIB_UI_KEYBOARD_SUCC = 2
} KAPLIB_UI_KEYBOARD;

typedef KAPLIB_ENUM(KAPLIB_UI_JOYPAD) {
    KAPLIB_UI_JOYPAD_ENABLE = 0,
    KAPLIB_UI_JOYPAD_ASSIGN_OPTION1 = 1,
    KAPLIB_UI_JOYPAD_ASSIGN_OPTION2 = 2,
    KAPLIB_UI_JOYPAD_NUM = 3,
    KAPLIB_UI_JOYPAD_BUTTONS = 4,
    KAPLIB_UI_JOYPAD_SUCC = 5
} KAPLIB_UI_JOYPAD;

/* Controller button index; travels packed as (controller << 16) | button. */
typedef KAPLIB_ENUM(KAPLIB_UI_JOYPAD_BUTTON) {
    KAPLIB_UI_JOYPAD_BUTTON_UP = 0,
    KAPLIB_UI_JOYPAD_BUTTON_DOWN = 1,
    KAPLIB_UI_JOYPAD_BUTTON_LEFT = 2,
    KAPLIB_UI_JOYPAD_BUTTON_RIGHT = 3,
    KAPLIB_UI_JOYPAD_BUTTON_1 = 4,
    KAPLIB_UI_JOYPAD_BUTTON_2 = 5,
    KAPLIB_UI_JOYPAD_BUTTON_3 = 6,
    KAPLIB_UI_JOYPAD_BUTTON_4 = 7,
    KAPLIB_UI_JOYPAD_BUTTON_5 = 8,
    KAPLIB_UI_JOYPAD_BUTTON_6 = 9,
    KAPLIB_UI_JOYPAD_BUTTON_7 = 10,
    KAPLIB_UI_JOYPAD_BUTTON_8 = 11
} KAPLIB_UI_JOYPAD_BUTTON;

typedef KAPLIB_ENUM(KAPLIB_UI_MISC) {
    KAPLIB_UI_MISC_QUICKSAVE = 0,
    KAPLIB_UI_MISC_QUICKSAVE_CLEAR = 1,
    KAPLIB_UI_MISC_SCREENCAPTURE_KEY = 2,
    KAPLIB_UI_MISC_SCREENCAPTURE_TYPE = 3,
    KAPLIB_UI_MISC_SCREENCAPTURE_PNG = 4,
    KAPLIB_UI_MISC_SCREENCAPTURE_JPEG = 5,
    KAPLIB_UI_MISC_SCREENCAPTURE_PATH = 6,
    KAPLIB_UI_MISC_MOVIECAPTURE_KEY = 7,
    KAPLIB_UI_MISC_MOVIECAPTURE_PATH = 8,
    KAPLIB_UI_MISC_PRINTSCREEN = 9,
    KAPLIB_UI_MISC_MOVIECAPTURE_RESIZE = 10,
    KAPLIB_UI_MISC_MOVIECAPTURE_WIDTH = 11,
    KAPLIB_UI_MISC_MOVIECAPTURE_HEIGHT = 12,
    KAPLIB_UI_MISC_HIDE_QUICKSAVE = 13
} KAPLIB_UI_MISC;

typedef KAPLIB_ENUM(KAPLIB_UI_SYSTEM) {
    KAPLIB_UI_SYSTEM_BACKGROUND_RUN = 0,
    KAPLIB_UI_SYSTEM_RESET_FD_SELECT = 1
} KAPLIB_UI_SYSTEM;

typedef KAPLIB_ENUM(KAPLIB_UI_GRAPHICS) {
    KAPLIB_UI_GRAPHICS_FULLSCREEN_MODE_LIST = 0,
    KAPLIB_UI_GRAPHICS_FULLSCREEN_MODE = 1,
    KAPLIB_UI_GRAPHICS_DIRECTDRAW_SYSTEM_MEMORY = 2
} KAPLIB_UI_GRAPHICS;

/* Save-file sub-codes: 0, 1, 7 and 8 for item 11; 2 to 7 for event 8. */
typedef KAPLIB_ENUM(KAPLIB_UI_SAVEFILE) {
    KAPLIB_UI_SAVEFILE_CLEAR_LIST = 0,
    KAPLIB_UI_SAVEFILE_ADD_LIST = 1,
    KAPLIB_UI_SAVEFILE_COMMENT = 2,
    KAPLIB_UI_SAVEFILE_CREATE = 3,
    KAPLIB_UI_SAVEFILE_DELETE = 4,
    KAPLIB_UI_SAVEFILE_IMPORT = 5,
    KAPLIB_UI_SAVEFILE_EXPORT = 6,
    KAPLIB_UI_SAVEFILE_SET = 7,
    KAPLIB_UI_SAVEFILE_DISABLE = 8
} KAPLIB_UI_SAVEFILE;

typedef KAPLIB_ENUM(KAPLIB_UI_GRP_TYPE) {
    KAPLIB_UI_GRP_TYPE_BMP = 0,
    KAPLIB_UI_GRP_TYPE_PNG = 1,
    KAPLIB_UI_GRP_TYPE_JPEG = 2
} KAPLIB_UI_GRP_TYPE;

/* Additions to the window channel, each opt-in: a host that never uses them
 * sees the library exactly as before. Their codes lie in a block of their
 * own from 0x100, so that a library without them answers KAPLIB_RESULT_FAILURE
 * and changes nothing: a host finds out whether it has them by trying.
 *
 * KAPUI_SetConfig(KAPLIB_UI_CONFIG_WINDOW, Arg1, Arg2, Arg3), Arg3 unused, no
 * getter:
 *   KAPLIB_UI_WINDOW_PAINT_NOTICE     Arg2 1 switches the paint notice on, 0
 *                                     off; off in every new window (after each
 *                                     KAPUI_Init). Any other Arg2 fails.
 *   KAPLIB_UI_WINDOW_APPLY_ZOOM       Arg2 a KAPLIB_UI_MENU_WINDOW_TYPE, 0 to 2:
 *                                     the window takes that size as when the
 *                                     user chose it and the host accepted
 *                                     (marks, windowed layout, zoom, client
 *                                     size, the move and resize notices), with
 *                                     no event 0 sent. Any other Arg2 fails.
 *   KAPLIB_UI_WINDOW_APPLY_FULLSCREEN Arg2 1 enters full screen as when the
 *                                     user chose it and the host accepted
 *                                     (mark, layout); 0 leaves it for the
 *                                     window at the zoom it had. Nothing when
 *                                     the full-screen mark already says so; no
 *                                     event 0 sent. Any other Arg2 fails.
 *   KAPLIB_UI_WINDOW_KEYBOARD_REACH   Arg2 1 lets the keyboard reach the
 *                                     settings dialog's assignment buttons:
 *                                     Tab stops on them, and Space or Enter
 *                                     on one that is not armed arms it as a
 *                                     click does. 0 leaves them to the mouse
 *                                     (out of the Tab order, armed by a click
 *                                     only). Off after each KAPUI_Init; read
 *                                     by each dialog as it opens. Any other
 *                                     Arg2 fails.
 * The menu setters (item KAPLIB_UI_CONFIG_MENU) keep moving marks only.
 *
 * Event 3 (slot 3) while the paint notice is on: Arg1
 * KAPLIB_UI_WINDOW_EVENT_PAINTED, Arg2 to Arg4 0, the answer ignored. The
 * library has painted over (part of) the game rectangle, and its drawing has
 * reached the display: a host redraws its last picture now. One notice for
 * all the painting of one pass of the library's event processing; sent from
 * the library's own modal loops too (settings dialog, message boxes), where
 * the host's loop does not run. */
typedef KAPLIB_ENUM(KAPLIB_UI_WINDOW_ADDITION) {
    KAPLIB_UI_WINDOW_PAINT_NOTICE = 0x100,
    KAPLIB_UI_WINDOW_APPLY_ZOOM = 0x101,
    KAPLIB_UI_WINDOW_APPLY_FULLSCREEN = 0x102,
    KAPLIB_UI_WINDOW_KEYBOARD_REACH = 0x103
} KAPLIB_UI_WINDOW_ADDITION;

typedef KAPLIB_ENUM(KAPLIB_UI_WINDOW_EVENT_ADDITION) {
    KAPLIB_UI_WINDOW_EVENT_PAINTED = 0x100
} KAPLIB_UI_WINDOW_EVENT_ADDITION;

KAPUI_API unsigned long KAPUI_GetVersion(void);
KAPUI_API KAPLIB_RESULT KAPUI_Init(void);
KAPUI_API KAPLIB_RESULT KAPUI_Term(void);
KAPUI_API KAPLIB_RESULT KAPUI_AttachEventFunc(KAPLIB_UI_EVENT Event, KAPUI_EVENTFUNC Func);
KAPUI_API KAPLIB_RESULT KAPUI_DetachEventFunc(KAPLIB_UI_EVENT Event);
KAPUI_API KAPLIB_RESULT KAPUI_GetConfig(KAPLIB_UI_CONFIG Config, void* Arg1, void* Arg2, void* Arg3);
KAPUI_API KAPLIB_RESULT KAPUI_SetConfig(KAPLIB_UI_CONFIG Config, void* Arg1, void* Arg2, void* Arg3);

/* ---- Host kit ------------------------------------------------------------
 * Values the calls above carry without naming them, published under names
 * of their own (KAPLIB_ without UI_) so that a host does not derive them.
 * They name what the library does and always did; nothing here is a new
 * code of the channels or the events. kapui_load.h loads the library. */

/* The game rectangle (KAPLIB_UI_WINDOW_GAME_RECT) as it is written. */
typedef struct KAPLIB_RECT {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
} KAPLIB_RECT;

/* Controllers, their buttons (KAPLIB_UI_JOYPAD_BUTTON) and ten-key keys. */
#define KAPLIB_CONTROLLER_COUNT 4
#define KAPLIB_CONTROLLER_BUTTON_COUNT 12
#define KAPLIB_TENKEY_COUNT 10

/* A controller button as the keyboard and joypad items and their
 * announcements carry it: the controller in bits 16 to 31, the button in
 * bits 0 to 15, each read as an unsigned 16-bit number. */
#define KAPLIB_PACKED_BUTTON(controller, button) \
    ((((uint32_t)(controller) & 0xFFFFu) << 16) | ((uint32_t)(button) & 0xFFFFu))
#define KAPLIB_PACKED_CONTROLLER(packed) (((uint32_t)(packed) >> 16) & 0xFFFFu)
#define KAPLIB_PACKED_BUTTON_INDEX(packed) ((uint32_t)(packed) & 0xFFFFu)

/* Joypad input codes: the second option of a joypad assignment
 * (KAPLIB_UI_JOYPAD_ASSIGN_OPTION2), whose first option is the joystick id.
 * The settings dialog captures the first active input of the lowest id:
 * - an axis (X, Y, Z, R, U, V: axes 0 to 5) in the outer quarter of its
 *   range at either end, the low end the even code, the high end the odd;
 * - the first point-of-view hat: up below 45 degrees and above 315, right
 *   from 45 to below 135, down from 135 to below 225, left from 225 to 315;
 * - the lowest pressed button n, 0 to 31 (the dialog shows it as n + 1). */
typedef KAPLIB_ENUM(KAPLIB_JOYINPUT) {
    KAPLIB_JOYINPUT_NONE = -1,
    KAPLIB_JOYINPUT_X_MINUS = 0,
    KAPLIB_JOYINPUT_X_PLUS = 1,
    KAPLIB_JOYINPUT_Y_MINUS = 2,
    KAPLIB_JOYINPUT_Y_PLUS = 3,
    KAPLIB_JOYINPUT_Z_MINUS = 4,
    KAPLIB_JOYINPUT_Z_PLUS = 5,
    KAPLIB_JOYINPUT_R_MINUS = 6,
    KAPLIB_JOYINPUT_R_PLUS = 7,
    KAPLIB_JOYINPUT_U_MINUS = 8,
    KAPLIB_JOYINPUT_U_PLUS = 9,
    KAPLIB_JOYINPUT_V_MINUS = 10,
    KAPLIB_JOYINPUT_V_PLUS = 11,
    KAPLIB_JOYINPUT_HAT_UP = 12,
    KAPLIB_JOYINPUT_HAT_RIGHT = 13,
    KAPLIB_JOYINPUT_HAT_DOWN = 14,
    KAPLIB_JOYINPUT_HAT_LEFT = 15,
    KAPLIB_JOYINPUT_BUTTON_FIRST = 16,
    KAPLIB_JOYINPUT_BUTTON_LAST = 47
} KAPLIB_JOYINPUT;

#define KAPLIB_JOYINPUT_AXIS_COUNT 6
#define KAPLIB_JOYINPUT_BUTTON_COUNT 32
/* The code of axis 0 to 5 at its low end (high 0) or its high end (high 1). */
#define KAPLIB_JOYINPUT_AXIS(axis, high) (2 * (axis) + ((high) ? 1 : 0))
/* The code of button n, counted from 0. */
#define KAPLIB_JOYINPUT_BUTTON(n) (KAPLIB_JOYINPUT_BUTTON_FIRST + (n))

/* A capture key (KAPLIB_UI_MISC_SCREENCAPTURE_KEY, _MOVIECAPTURE_KEY):
 * the virtual-key code in bits 0 to 7 and the modifiers held with it; 0 is
 * no key, and a value with modifiers only is a combination not finished. */
#define KAPLIB_HOTKEY_KEY_MASK 0xFFu
#define KAPLIB_HOTKEY_SHIFT 0x100u
#define KAPLIB_HOTKEY_CONTROL 0x200u
#define KAPLIB_HOTKEY_ALT 0x400u

/* The buffer that KAPUI_GetConfig(KAPLIB_UI_CONFIG_SOUND,
 * KAPLIB_UI_SOUND_SOURCE, KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE, buffer) fills:
 * the call carries no size, and the library writes at most this many bytes
 * (a longer name is cut, the NUL always written). */
#define KAPLIB_MIDI_DEVICE_NAME_SIZE 257

/* The message that the debug item of the main window's menu posts to the
 * window's handle (WM_APP + 0x64); the exit confirmation posts WM_QUIT. */
#define KAPLIB_DEBUG_MESSAGE 0x8064u

#ifdef __cplusplus
}
#endif

#endif

#pragma once

#include <SDL.h>

#include <deque>
#include <sstream>
#include <string>

namespace kapplay {

class ControlPort;

// The control channel of --control: one command a line on the standard
// input, one answer a line on the player's own copy of the standard output
// (the core's prints go to the standard error, see TakeStandardOutput). It lets scripts and the
// tests look into the running game (frame count, the core's memory, where
// the picture goes) and hold the play loop to step it frame by frame, all
// through the player's ControlPort.
//
//   frames          -> "frames N paused P queued MS" (MS: sound still queued)
//   audio           -> "audio RATE" (the device's rate, 0 without sound)
//   volume          -> "volume PERCENT": the level the samples are played at
//   quicksave SLOT | quickload SLOT -> "ok" or "failed" (slots 0 to 9)
//   slot SLOT       -> "slot SLOT TIME" (seconds since 1970) or "slot SLOT none"
//   ram ADDRESS     -> "ram ADDRESS VALUE" (the core's system memory, hex)
//   target          -> "target WINDOW LEFT TOP RIGHT BOTTOM"
//   config ITEM SUB [A] -> "config VALUE": what the library holds
//                      (KAPUI_GetConfig; A for the packed controller entries)
//   hold | free     -> "ok": stop the loop / let it run on its own again
//   step N          -> "frames N ...", after exactly N more frames
//   stats           -> frame pacing, sound underruns, the library's and the
//                      whole player's processor time and the X requests per
//                      frame of the free-running loop since the last stats
//   pad attach      -> "pad ID": plugs in a virtual SDL game pad (6 axes,
//                      1 hat, 16 buttons) as a user plugs in a real one
//   pad axis|hat|button INDEX VALUE -> "ok": moves the last one plugged in
//                      (axis -32768..32767, hat SDL_HAT_* bits, button 0 or 1)
//   pad detach      -> "ok": unplugs the first one still plugged in
//   drive N         -> "drive N selected INDEX label LABEL | TITLE | ...":
//                      what the player gave the library for drive N (0, 1)
//   drive N choose INDEX -> "ok" or "failed": the user's choice in the
//                      drive's list, as the library reports it (-1: none)
//   quit            -> ends the player as the exit would
class Control {
public:
    // Answers go to `answers`, a descriptor the channel then owns.
    explicit Control(int answers);
    ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // Keeps the standard output for the channel's answers and sends what
    // anything else (a core's printf) writes there to the standard error;
    // the kept descriptor, -1 when it could not be kept. Called before the
    // core is loaded.
    static int TakeStandardOutput();
    // Handles every complete line that has arrived, without waiting.
    void Poll(ControlPort& player);

private:
    void Handle(ControlPort& player, const std::string& line);
    std::string Pad(std::istringstream& in);
    int answers_;
    std::string pending_;
    bool closed_ = false;
    std::deque<SDL_Joystick*> pads_;  // plugged in, oldest first
};

}  // namespace kapplay

/*
 * Reads text commands from the standard input, carries them out on a ControlPort and writes one
 * line back for each. Poll collects bytes in pending_, cuts them into lines and gives each to
 * Handle, which passes pad commands on to Pad. TakeStandardOutput supplies a descriptor suited to
 * the constructor, which then owns it. Once the input has ended, closed_ stays set and Poll does
 * nothing more.
 */
#include "Control.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <sstream>

#include "ControlPort.h"

#include <SDL.h>

namespace kapplay {

// Adds O_NONBLOCK to the flags the input already has, so that a read cannot stall the game loop.
Control::Control(int answers) : answers_(answers) {
    fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
}

Control::~Control() {
    if (answers_ >= 0) close(answers_);
}

// Flushing first sends text still buffered to the old output, not to the standard error. The copy
// gets a number of 3 or above, clear of the standard descriptors, and is closed on exec. If
// copying fails, the standard output stays as it was.
int Control::TakeStandardOutput() {
    std::fflush(stdout);
    const int kept = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    if (kept >= 0) dup2(STDERR_FILENO, STDOUT_FILENO);
    return kept;
}

// Drains the input first and handles the lines afterwards, so commands that arrived just before
// the other end closed still run ahead of Quit. A last line without its newline stays in pending_
// and is not carried out.
void Control::Poll(ControlPort& player) {
    if (closed_) return;
    char buffer[512];
    for (;;) {
        pollfd in{STDIN_FILENO, POLLIN, 0};
        // A timeout of 0 only asks whether there is something to read; a closed input counts as
        // readable too, and the read then returns 0.
        if (poll(&in, 1, 0) <= 0) break;
        const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            // The other end went away: nobody is left to control the game.
            closed_ = true;
            break;
        }
        pending_.append(buffer, static_cast<size_t>(got));
    }
    for (size_t end; (end = pending_.find('\n')) != std::string::npos;) {
        const std::string line = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        Handle(player, line);
    }
    if (closed_) player.Quit();
}

// attach appends to pads_, detach takes the front, and axis, hat and button act on the back. With
// two pads plugged in, detach therefore removes the first while moves go on reaching the second.
std::string Control::Pad(std::istringstream& in) {
    std::string what;
    int index = 0, value = 0;
    in >> what >> index >> value;
    if (what == "attach") {
        // SDL is the library's; the pad is plugged in as into the system.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return std::string("error ") + SDL_GetError();
        const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 16, 1);
        SDL_Joystick* pad = device >= 0 ? SDL_JoystickOpen(device) : nullptr;
        if (pad == nullptr) return std::string("error ") + SDL_GetError();
        pads_.push_back(pad);
        return "pad " + std::to_string(device);
    }
    // Everything below uses a pad from pads_, and front or back of an empty deque would be
    // undefined.
    if (pads_.empty()) return "error no pad";
    if (what == "detach") {
        // The instance id is noted before the close because detaching needs a device index, and
        // indices shift as pads come and go; the loop looks up the current one.
        const SDL_JoystickID instance = SDL_JoystickInstanceID(pads_.front());
        SDL_JoystickClose(pads_.front());
        pads_.pop_front();
        for (int index = 0; index < SDL_NumJoysticks(); ++index)
            if (SDL_JoystickGetDeviceInstanceID(index) == instance) return SDL_JoystickDetachVirtual(index) == 0 ? "ok" : "error detach";
        return "error detach";
    }
    SDL_Joystick* pad = pads_.back();
    // An unknown word leaves the result at -1 and is answered with an error naming it.
    int result = -1;
    if (what == "axis") result = SDL_JoystickSetVirtualAxis(pad, index, static_cast<Sint16>(value));
    if (what == "hat") result = SDL_JoystickSetVirtualHat(pad, index, static_cast<Uint8>(value));
    if (what == "button") result = SDL_JoystickSetVirtualButton(pad, index, static_cast<Uint8>(value));
    return result == 0 ? "ok" : "error " + what;
}

// Arguments start at a default that stands when they are left out, for example slot -1. Every
// branch puts its text into out, so each line, even an unknown command, gets exactly one answer.
void Control::Handle(ControlPort& player, const std::string& line) {
    std::istringstream in(line);
    std::string command;
    in >> command;
    std::ostringstream out;
    if (command == "frames" || command == "step") {
        int count = 0;
        // A missing, unreadable or negative count becomes 0, so step then only reports the state,
        // just as frames does.
        if (command == "step" && (!(in >> count) || count < 0)) count = 0;
        const ControlPort::LoopState status = player.Step(count);
        out << "frames " << status.frames << " paused " << (status.paused ? 1 : 0) << " queued "
            << static_cast<int>(status.queuedSoundMs);
    } else if (command == "quicksave" || command == "quickload") {
        int slot = -1;
        in >> slot;
        out << ((command == "quicksave" ? player.QuickSave(slot) : player.QuickLoad(slot)) ? "ok" : "failed");
    } else if (command == "slot") {
        int slot = -1;
        in >> slot;
        const auto time = player.SlotTime(slot);
        out << "slot " << slot << " ";
        if (time)
            out << *time;
        else
            out << "none";
    } else if (command == "ram") {
        std::string text;
        in >> text;
        const auto value = player.Ram(std::strtoul(text.c_str(), nullptr, 16));
        // The value is widened to unsigned because a uint8_t would be printed as a character.
        if (!value)
            out << "error no such address " << text;
        else
            out << "ram " << text << " " << std::hex << static_cast<unsigned>(*value);
    } else if (command == "target") {
        const ControlPort::Target target = player.PictureTarget();
        const Rect& rect = target.area;
        out << "target 0x" << std::hex << target.window << std::dec << " " << rect.left << " " << rect.top
            << " " << rect.right << " " << rect.bottom;
    } else if (command == "config") {
        long item = -1, sub = -1, a = 0;
        in >> item >> sub;
        // The third number is optional: whether it could be read decides which form of the query
        // is made.
        const bool withA = static_cast<bool>(in >> a);
        const auto value = player.Query(static_cast<int>(item), sub, withA ? std::optional<intptr_t>(a) : std::nullopt);
        if (value)
            out << "config " << *value;
        else
            out << "error the library refused";
    } else if (command == "drive") {
        // "drive N": what drive N shows; "drive N choose INDEX": the user's
        // choice in its list.
        int drive = -1;
        std::string what;
        long index = -1;
        in >> drive >> what >> index;
        if (drive != 0 && drive != 1) {
            out << "error no drive " << drive;
        } else if (what == "choose") {
            out << (player.ChooseDisk(drive, index) ? "ok" : "failed");
        } else {
            const Drives::View& view = player.Drive(drive);
            out << "drive " << drive << " selected " << view.selected << " label " << view.label;
            for (const std::string& title : view.titles) out << " | " << title;
        }
    } else if (command == "audio") {
        out << "audio " << player.SoundRate();
    } else if (command == "volume") {
        out << "volume " << player.SoundVolume();
    } else if (command == "pad") {
        out << Pad(in);
    } else if (command == "stats") {
        out << player.Statistics();
    } else if (command == "hold" || command == "free") {
        player.Hold(command == "hold");
        out << "ok";
    } else if (command == "quit") {
        player.Quit();
        out << "ok";
    } else {
        out << "error unknown command " << command;
    }
    out << '\n';
    const std::string answer = out.str();
    // write may take only part of the answer, so the rest is sent in further rounds. An
    // interrupted call is repeated; another error drops the remainder, which is also what happens
    // when answers_ is -1.
    for (size_t sent = 0; sent < answer.size();) {
        const ssize_t wrote = write(answers_, answer.data() + sent, answer.size() - sent);
        if (wrote > 0)
            sent += static_cast<size_t>(wrote);
        else if (wrote < 0 && errno != EINTR)
            break;
    }
}

}  // namespace kapplay

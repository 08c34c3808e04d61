#pragma once

#include <cstdint>

#include <QKeyEvent>

#include "QtInput.h"
#include "forms/Keys.h"

namespace qtbackend {

// The Windows virtual-key code of the Japanese (JIS) layout for a Qt key
// event, 0 when Windows has no key for it. Shifted characters give their
// key's code ('!' is the 1 key), keypad keys their numeric-pad codes.
uint32_t VirtualKey(const QKeyEvent& event);

// The key data a Windows window sees: the code and the Shift, Ctrl and Alt
// flags. A modifier key carries its own flag when it goes down and not when
// it comes up. 0 when the key has no code.
uint32_t KeyData(const QKeyEvent& event);

// The side-specific code of a modifier key (0xA0 to 0xA5: left and right
// Shift, Ctrl, Alt), 0 for other keys.
uint32_t SideKey(const QKeyEvent& event);

// Hands a key event to a model control's key handlers. True when Qt must
// not process the key further: the model handled it, or released the peer.
template <class Target>
bool FeedKey(const InputGate& gate, const QKeyEvent& event, Target& target) {
    const uint32_t data = KeyData(event);
    if (data == 0) return false;
    forms::KeyEventArgs args(data);
    const bool down = event.type() == QEvent::KeyPress;
    if (!gate.Feed([&] { down ? target.PerformKeyDown(args) : target.PerformKeyUp(args); })) return true;
    return args.Handled;
}

}  // namespace qtbackend

#pragma once

namespace forms {

// The mouse pointer's counted show and hide: it is visible while the shows
// are not outnumbered by the hides.
class Cursor {
public:
    static void Show();
    static void Hide();
};

}  // namespace forms

#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace kapplay {

// A short message in the window's title in place of the game's title, such
// as "データ3にセーブしました" after a quick save: the window has no other
// place for the player's word, and the game's title comes back by itself.
class TitleNotice {
public:
    using Clock = std::chrono::steady_clock;
    // `show` puts a title (in the library's code page) on the window;
    // `gameTitle` is the one to come back to.
    TitleNotice(std::function<void(const std::string&)> show, std::string gameTitle);

    // Shows `message` (UTF-8) for this long.
    void Show(const std::string& message, Clock::duration shown = std::chrono::seconds(2));
    // Brings the game's title back once the message's time is over; called
    // every turn of the play loop.
    void Tick();

private:
    std::function<void(const std::string&)> show_;
    std::string gameTitle_;
    bool showing_ = false;
    Clock::time_point until_;
};

}  // namespace kapplay

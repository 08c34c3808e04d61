/*
 * Show puts up a message and sets a deadline; Tick, polled, restores the title after it.
 */
#include "TitleNotice.h"

#include "Text.h"

namespace kapplay {

TitleNotice::TitleNotice(std::function<void(const std::string&)> show, std::string gameTitle)
    : show_(std::move(show)), gameTitle_(std::move(gameTitle)) {}

void TitleNotice::Show(const std::string& message, Clock::duration shown) {
    show_(Utf8ToCp932(message));
    showing_ = true;
    // A second message before the deadline replaces the first and restarts the time.
    until_ = Clock::now() + shown;
}

void TitleNotice::Tick() {
    if (!showing_ || Clock::now() < until_) return;
    showing_ = false;
    show_(gameTitle_);
}

}  // namespace kapplay

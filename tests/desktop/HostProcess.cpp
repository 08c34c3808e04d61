/*
 * Runs the host as a child process and exchanges lines of text with it. Ask and Read both pass
 * what arrives to Take, so events that come in while Ask waits for its answer are kept for
 * Requests.
 */
#include "HostProcess.h"

#include <chrono>
#include <sstream>

#include "Spawn.h"
#include "kapui.h"

namespace desktop {

HostProcess::HostProcess(const std::string& display)
    : channel_({KAPUI_DESKTOP_HOST, KAPUI_LIBRARY_PATH}, {{"DISPLAY", display}, {"QT_QPA_PLATFORM", "xcb"}}) {}

HostProcess::~HostProcess() {
    // Closing the input ends the host between two loop turns; one held in
    // a dialog's loop is ended.
    channel_.End(2000);
}

std::string HostProcess::Ask(const std::string& command) {
    if (!channel_.Send(command)) return "";
    // One deadline covers the whole wait, so a stream of events does not prolong it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kapplay::test::kHangMs);
    while (answers_.empty()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        const std::optional<std::string> line = channel_.Line(static_cast<int>(left.count()));
        if (!line) return "";
        Take(*line);
    }
    std::string answer = answers_.front();
    answers_.erase(answers_.begin());
    return answer;
}

// A timeout of 0 takes the lines at hand and stops at the first call that yields none.
void HostProcess::Read() {
    while (const std::optional<std::string> line = channel_.Line(0)) Take(*line);
}

void HostProcess::Take(const std::string& line) {
    if (line.rfind("event ", 0) == 0)
        events_.push_back(line);
    else if (line == "quit")
        quit_ = true;
    else
        answers_.push_back(line);
}

// Counts since the host started, so callers compare with an earlier count: 2 before a dialog, 3
// after its pause.
int HostProcess::Requests(int pause) const {
    int count = 0;
    for (const std::string& line : events_) {
        std::istringstream in(line);
        std::string word;
        long event = -1, item = -1, value = -1;
        in >> word >> event >> item >> value;
        if (event == KAPLIB_UI_EVENT_MENU && item == KAPLIB_UI_MENU_PAUSE && value == pause) ++count;
    }
    return count;
}

}  // namespace desktop

#pragma once

#include "contract/events_global.h"
#include "contract/input_times.h"

#include <chrono>
#include <optional>
#include <string>

namespace quorv {
class AppWindow;
}

// The second press of a double click, or of a key pressed twice as quickly, on a button whose first
// press has not shown its answer yet, or has moved the selection.
namespace quorv::controller {

using PressClock = std::chrono::steady_clock;

// The desktop's double-click interval, which also bounds a key pressed twice as quickly.
PressClock::duration double_click_interval();

// When a press was made: the desktop's time of its key or button where known, and when the window
// handled it, which on a busy window is later.
struct PressTime {
    std::optional<InputTime> input;
    PressClock::time_point handled;
};

// The press the window is handling now.
PressTime press_now(const AppWindow* window);

// Whether `later` came within `interval` of `earlier`: by the desktop's times where one device gave
// both, else by the times the window handled them.
bool within(const PressTime& earlier, const PressTime& later, PressClock::duration interval);

// The presses of the events' "Usuń". The second press of a double press that removed a correction
// lands on the recorder event the removal brought back and selected: it belongs to the first press
// and deletes nothing. A later press acts.
class DeletePresses {
public:
    // Whether the press on the event `id` at `at` is a delete of its own, given the double-click
    // interval and the event the last removed correction brought back.
    bool acts(const std::string& id, const PressTime& at, PressClock::duration interval,
              const std::optional<BroughtBackEvent>& brought_back);

private:
    struct Press {
        std::string id;
        PressTime at;
    };
    std::optional<Press> last_;  // the last press that acted
};

// The presses of a button that changes one row, which the list shows unchanged until the answer
// comes: a second press on the same row within the double-click interval of the one that acted is
// part of it. A later press acts.
class RowPresses {
public:
    bool acts(const std::string& row, const PressTime& at, PressClock::duration interval);

private:
    std::optional<std::string> row_;  // of the last press that acted
    PressTime at_{};
};

}  // namespace quorv::controller

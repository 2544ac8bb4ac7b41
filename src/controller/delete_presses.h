#pragma once

#include "contract/events_global.h"

#include <chrono>
#include <optional>
#include <string>

namespace quorv::controller {

// The presses of the events' "Usuń". The second press of a double click, or of a key pressed twice
// as quickly, that removed a correction lands on the recorder event the removal brought back and
// selected: it belongs to the first press and deletes nothing. A later press acts.
class DeletePresses {
public:
    using Clock = std::chrono::steady_clock;

    // Whether the press on the event `id` at `at` is a delete of its own, given the desktop's
    // double-click interval and the event the last removed correction brought back.
    bool acts(const std::string& id, Clock::time_point at, Clock::duration interval,
              const std::optional<BroughtBackEvent>& brought_back);

private:
    struct Press {
        std::string id;
        Clock::time_point at;
    };
    std::optional<Press> last_;  // the last press that acted
};

}  // namespace quorv::controller

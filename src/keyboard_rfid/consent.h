#pragma once

#include "keyboard_rfid/reader_results.h"

#include <future>
#include <memory>
#include <mutex>
#include <optional>

namespace quorv::keyboard_rfid {

// The answer end of one consent request, held only by the UI handler registered for it.
// Releasing the handler unanswered breaks the promise, which the asking thread reads as "no".
class ConsentSlot {
public:
    explicit ConsentSlot(std::promise<bool> answer) : answer_(std::move(answer)) {}

    // Sends the first answer; later ones do nothing.
    void handle_reader_consent(bool accepted);

private:
    std::mutex mutex_;
    std::optional<std::promise<bool>> answer_;
};

// Asks the user through the configuration popup and waits, without a time-out, for the answer:
// true only for consent; false when declined, superseded or when the popup cannot be shown.
bool ask_reader_consent(ReaderResults& results);

}  // namespace quorv::keyboard_rfid

#pragma once

#include "records/row_records.h"

#include <functional>
#include <string>
#include <vector>

namespace quorv::keyboard_rfid {

// Where the reader's threads (listener, format check, settings) hand their results. An
// implementation posts them to the user interface in the order of the calls and never blocks.
class ReaderResults {
public:
    virtual ~ReaderResults() = default;

    // The new rows of the reader's tile.
    virtual void reader_rows(std::vector<UiReaderRow> rows) = 0;
    // A tag read: a new tag opens the new tag popup with an empty device text, a known one is
    // selected with its worker.
    virtual void card_read(std::string tag) = 0;
    // Asks the user through the configuration popup; `answer` takes the reply and is released
    // unanswered when a later question replaces it. False when the question could not be handed on.
    virtual bool consent_requested(std::function<void(bool)> answer) = 0;
};

}  // namespace quorv::keyboard_rfid

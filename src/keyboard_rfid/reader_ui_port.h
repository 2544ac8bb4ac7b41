#pragma once

#include "common/post_to_ui.h"
#include "records/row_records.h"

#include <functional>
#include <string>
#include <vector>

namespace quorv::keyboard_rfid {

// What the reader does to the user interface; every call happens on the UI thread.
class ReaderUiPort {
public:
    virtual ~ReaderUiPort() = default;

    // Replaces UiDevices.keyboard_reader_rows.
    virtual void set_reader_rows(std::vector<UiReaderRow> rows) = 0;
    // True for a tag that the tag list does not hold; a known tag is selected with its worker.
    virtual bool is_new_tag(const std::string& tag) = 0;
    // Opens the new tag popup for the tag, with an empty device text.
    virtual void show_new_tag(const std::string& tag) = 0;
    // Makes `answer` the handler of UiKeyboardReader.reader_consent (releasing the earlier one),
    // then raises config_open_tick by one.
    virtual void request_consent(std::function<void(bool)> answer) = 0;
};

using PostToReaderPort = PostToPort<ReaderUiPort>;

}  // namespace quorv::keyboard_rfid

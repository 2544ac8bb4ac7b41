#pragma once

#include "keyboard_rfid/current_reader.h"
#include "keyboard_rfid/reader_results.h"
#include "platform/raw_keyboard_source.h"

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace quorv::keyboard_rfid {

// The listener thread's own state; only that thread touches it.
struct ListenerState {
    std::string key_buffer;
    std::chrono::steady_clock::time_point last_key;
    std::map<KeyboardHandle, std::string> names;  // every keyboard the source reported
    std::map<KeyboardHandle, bool> device_cache;  // whether a device is the reader, from its first key
    std::shared_ptr<CurrentReaderSlot> current;
};

// One key record into the key buffer; the ten characters of a complete tag come back.
std::optional<std::string> on_raw_input(ListenerState& state, const KeyRecord& key,
                                        std::chrono::steady_clock::time_point now,
                                        std::chrono::milliseconds key_gap);

// Logs a complete tag and hands it on; text that is no tag is dropped.
void on_card_read(ReaderResults& results, const std::string& tag);

}  // namespace quorv::keyboard_rfid

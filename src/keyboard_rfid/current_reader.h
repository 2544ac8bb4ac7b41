#pragma once

#include "keyboard_rfid/reader_window.h"
#include "platform/raw_keyboard_source.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

namespace quorv::keyboard_rfid {

enum class ReaderState : std::uint8_t { Checking = 0, ConnectFailed = 1, FormatOk = 2, FormatWrong = 3 };

// The one reader being served.
struct CurrentReader {
    KeyboardHandle handle = 0;
    std::optional<std::string> path;  // its configuration interface, once found
    bool enabled = true;
    ReaderState state = ReaderState::Checking;
};

// The shared slot of the current reader. Every member takes the lock for one read or change.
class CurrentReaderSlot {
public:
    // Stores a new reader at Checking; false when the slot already holds one.
    bool try_store(KeyboardHandle handle);
    // Empties the slot when it holds this handle; false otherwise.
    bool remove(KeyboardHandle handle);
    std::optional<CurrentReader> copy() const;

    // Key presses of this device count: the slot is empty, or it holds this enabled reader.
    bool accepts_keys(KeyboardHandle handle) const;

    bool is_current_reader(KeyboardHandle handle) const;
    // The path of the current reader with this handle, when known.
    std::optional<std::string> path_of(KeyboardHandle handle) const;
    // Stores the path when the slot holds this handle; false otherwise.
    bool set_reader_path(KeyboardHandle handle, std::string path);
    void set_reader_enabled(KeyboardHandle handle, bool enabled);
    // Stores the state when the slot holds this handle; then, in every case, asks `window` for
    // the full listening mode for FormatOk and the light one otherwise.
    void set_reader_state(KeyboardHandle handle, ReaderState state, ReaderWindow& window);

private:
    mutable std::mutex mutex_;
    std::optional<CurrentReader> reader_;
};

}  // namespace quorv::keyboard_rfid

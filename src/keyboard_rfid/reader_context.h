#pragma once

#include "keyboard_rfid/current_reader.h"
#include "keyboard_rfid/reader_timings.h"
#include "keyboard_rfid/reader_results.h"
#include "keyboard_rfid/reader_window.h"
#include "platform/hid_backend.h"

#include <atomic>
#include <memory>

namespace quorv::keyboard_rfid {

// What the listener, the format check and the settings threads share; copied into each thread.
struct ReaderContext {
    std::shared_ptr<CurrentReaderSlot> current = std::make_shared<CurrentReaderSlot>();
    std::shared_ptr<ReaderWindow> window = std::make_shared<ReaderWindow>();
    std::shared_ptr<ReaderResults> results;
    std::shared_ptr<HidBackend> hid;
    ReaderTimings timings;
    MonotonicClock clock = std::chrono::steady_clock::now;
    // Whether the program is the active application (light mode passes keys only then).
    std::shared_ptr<std::atomic<bool>> app_active = std::make_shared<std::atomic<bool>>(true);
};

}  // namespace quorv::keyboard_rfid

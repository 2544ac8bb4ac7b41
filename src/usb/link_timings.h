#pragma once

#include <chrono>

namespace quorv::usb {

// Every wait of the USB link in one place. The defaults are the recorders' real limits;
// tests shrink them.
struct LinkTimings {
    using ms = std::chrono::milliseconds;

    ms port_timeout{1000};             // serial read and write time-out of an open port
    ms read_slice{1000};               // one HID or serial read inside a reply wait
    ms reply_timeout{10000};           // wait for one reply
    ms transceive_retry_pause{500};    // between the two attempts of cmd_transceive
    ms write_retry_pause_step{150};    // attempt k of a serial write pauses k times this after failing
    ms erase_timeout{2000};            // wait for the erase confirmation
    ms event_block_timeout{5000};      // wait for one event memory block
    ms download_timeout{300000};       // whole event download
    ms read_error_backoff{50};         // pause after a failed serial read inside a block wait
    ms hid_settle{500};                // after opening a HID recorder to identify it
    ms hid_open_pause{200};            // after opening a HID recorder for a command
    ms ota_port_timeout{10000};        // serial time-out while the firmware upload starts
    ms ota_start_pause{500};           // after the recorder accepted the upload
    ms ota_burst_pause{20};            // after every 64 firmware frames
};

}  // namespace quorv::usb

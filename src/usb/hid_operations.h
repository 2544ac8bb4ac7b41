#pragma once

#include "usb/hid_link.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace quorv::usb {

// The HID thread's commands and its last-card poll. Each opens its recorder and closes it again;
// every result goes to link.results.

// Downloads the recorder's events, writing the frame trace into `trace`.
void hid_read_events(HidLink& link, const HidThreadState& state, const std::string& mac, std::FILE* trace);

// Sets the recorder's clock to `time` (plus the payload's hour).
void hid_set_datetime(HidLink& link, const HidThreadState& state, const std::string& mac,
                      std::chrono::sys_seconds time);

// Erases the recorder's event memory.
void hid_erase_flash(HidLink& link, const HidThreadState& state, const std::string& mac);

// Reads the registers of one recorder, the next in turn, and hands them on.
void poll_last_rfid_hid(HidLink& link, HidThreadState& state);

}  // namespace quorv::usb

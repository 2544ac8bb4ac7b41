#pragma once

#include "common/result.h"
#include "platform/hid_backend.h"
#include "platform/serial_port.h"
#include "records/fetched_event.h"
#include "usb/link_timings.h"

#include <cstddef>
#include <cstdio>
#include <functional>
#include <vector>

namespace quorv::usb {

// Receives the running number of events decoded so far in one download.
using FetchedCountSink = std::function<void(std::size_t count)>;

inline constexpr const char* kDownloadTimeoutText = "Timeout pobierania zdarzeń";

// Reads the whole event memory of a CDC recorder in 48-byte blocks.
Result<std::vector<FetchedEvent>> download_events_cdc(SerialPort& port, const LinkTimings& timings,
                                                        const FetchedCountSink& on_count);

// Reads the whole event memory of a HID recorder in 32-byte blocks, writing each frame
// and reply to `trace`.
Result<std::vector<FetchedEvent>> download_events_hid(HidDevice& device, std::FILE* trace,
                                                        const LinkTimings& timings,
                                                        const FetchedCountSink& on_count);

}  // namespace quorv::usb

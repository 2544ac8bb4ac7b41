#pragma once

#include "keyboard_rfid/reader_reports.h"
#include "keyboard_rfid/reader_timings.h"
#include "platform/hid_backend.h"

#include <memory>
#include <optional>
#include <string>

namespace quorv::keyboard_rfid {

// The reader's configuration interface over HID feature reports. Each operation opens the
// device itself and closes it before it returns; nothing is kept between calls.
class ReaderConfigOps {
public:
    ReaderConfigOps(HidBackend& hid, const ReaderTimings& timings) : hid_(hid), timings_(timings) {}

    // The path of the reader's interface 1, and of its other interface.
    std::optional<std::string> find_vendor_interface();
    std::optional<std::string> find_keyboard_interface();

    std::unique_ptr<HidDevice> open_vendor_interface(const std::string& path, bool log);
    bool set_feature_report(const std::string& path, const FeatureReport& report);
    bool get_feature_report(const std::string& path, FeatureReport& report);

    // Sends the status request and reads the reply through a second opening.
    std::optional<FeatureReport> query_reader_status(const std::string& path);
    // True when the configuration write was accepted.
    bool write_reader_config(const std::string& path);
    // Writes the configuration and verifies it with a status query.
    bool reconfigure_reader(const std::string& path);

private:
    std::optional<std::string> find_interface(bool vendor);

    HidBackend& hid_;
    const ReaderTimings& timings_;
};

}  // namespace quorv::keyboard_rfid

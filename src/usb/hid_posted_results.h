#pragma once

#include "common/post_to_ui.h"
#include "usb/hid_results.h"
#include "usb/hid_ui_port.h"

#include <functional>
#include <memory>

namespace quorv::usb {

// The HID thread's results posted to the user-interface thread, where each one updates the
// UI globals through the port.
class UiHidResults final : public HidResults {
public:
    explicit UiHidResults(PostToPort<HidUiPort> post) : post_(std::move(post)) {}

    void placeholder_rows(std::vector<std::string> keys) override;
    void presence(std::vector<std::string> present, std::vector<std::string> lost) override;
    void new_recorder(HidRecorderInfo recorder) override;
    void time_sync(std::string mac, bool success) override;
    void erase_result(bool success) override;
    void fetched_count(std::size_t count) override;
    void events(std::string mac, std::vector<FetchedEvent> rows) override;
    void fetch_failed() override;
    void last_registers(std::string mac, RecorderRegisters registers) override;

private:
    PostToPort<HidUiPort> post_;
};

}  // namespace quorv::usb

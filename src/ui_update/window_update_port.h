#pragma once

#include "common/post_to_ui.h"
#include "update/update_ui_port.h"

namespace quorv {

class AppWindow;

// The update thread's results on UiUpdate, UiFirmware and the recorders' rows (UI thread).
class WindowUpdatePort final : public update::UpdateUiPort {
public:
    explicit WindowUpdatePort(AppWindow& window) : window_(window) {}

    void check_started() override;
    void check_failed(const std::string& text) override;
    void check_result(bool newer, const std::string& version, const std::string& notes, std::int32_t size,
                      bool dev_build) override;
    void download_started() override;
    void download_percent(int percent) override;
    void download_done() override;
    void download_cancelled() override;
    void download_failed(const std::string& text) override;
    void download_reset() override;
    void install_refused(const std::string& reason) override;

    void firmware_checking(const std::string& mac, int reported) override;
    void manifest_unavailable(const std::string& mac) override;
    void no_firmware_section(const std::string& mac) override;
    void no_firmware_for_model(const std::string& mac) override;
    void firmware_available(const std::string& mac, int number, const std::string& notes, std::int32_t size) override;
    void firmware_current(const std::string& mac) override;
    void firmware_download_started(const std::string& mac, const std::string& version_text, int number) override;
    void firmware_download_percent(const std::string& mac, int percent) override;
    void firmware_download_failed(const std::string& mac, const std::string& text) override;
    void firmware_handed_over(const std::string& mac) override;
    void firmware_missing(const std::string& mac) override;

private:
    AppWindow& window_;
};

// Posts closures for the update port of the window behind `post`.
update::PostToUpdatePort post_to_update_port(PostToUi post);

}  // namespace quorv

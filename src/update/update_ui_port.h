#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace quorv::update {

// The update results on the user interface; each method is one post and runs on the UI thread.
class UpdateUiPort {
public:
    virtual ~UpdateUiPort() = default;

    virtual void check_started() = 0;
    virtual void check_failed(const std::string& text) = 0;
    virtual void check_result(bool newer, const std::string& version, const std::string& notes, std::int32_t size,
                              bool dev_build) = 0;
    virtual void download_started() = 0;
    virtual void download_percent(int percent) = 0;
    virtual void download_done() = 0;
    virtual void download_cancelled() = 0;
    virtual void download_failed(const std::string& text) = 0;
    virtual void download_reset() = 0;
    // The install folder cannot take the update: the error box with the reason.
    virtual void install_refused(const std::string& reason) = 0;

    virtual void firmware_checking(const std::string& mac, int reported) = 0;
    virtual void manifest_unavailable(const std::string& mac) = 0;
    virtual void no_firmware_section(const std::string& mac) = 0;
    virtual void no_firmware_for_model(const std::string& mac) = 0;
    virtual void firmware_available(const std::string& mac, int number, const std::string& notes, std::int32_t size) = 0;
    virtual void firmware_current(const std::string& mac) = 0;
    virtual void firmware_download_started(const std::string& mac, const std::string& version_text, int number) = 0;
    virtual void firmware_download_percent(const std::string& mac, int percent) = 0;
    virtual void firmware_download_failed(const std::string& mac, const std::string& text) = 0;
    virtual void firmware_handed_over(const std::string& mac) = 0;
    virtual void firmware_missing(const std::string& mac) = 0;
};

// Runs a closure against the port on the UI thread, in the order of posting; dropped when the
// window is gone.
using PostToUpdatePort = std::function<void(std::function<void(UpdateUiPort&)>)>;

}  // namespace quorv::update

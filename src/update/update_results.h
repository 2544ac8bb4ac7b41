#pragma once

#include <cstdint>
#include <string>

namespace quorv::update {

// Where the update thread hands its results. Called on the update thread; an implementation
// posts them to the user interface in the order of the calls and never blocks.
class UpdateResults {
public:
    virtual ~UpdateResults() = default;

    virtual void check_started() = 0;
    virtual void check_failed(std::string text) = 0;
    virtual void check_result(bool newer, std::string version, std::string notes, std::int32_t size,
                              bool dev_build) = 0;
    virtual void download_started() = 0;
    virtual void download_percent(int percent) = 0;
    virtual void download_done() = 0;
    virtual void download_cancelled() = 0;
    virtual void download_failed(std::string text) = 0;
    // The user cancelled the download: whatever was downloaded is gone.
    virtual void download_reset() = 0;
    // The install folder cannot take the update: the error box with the reason.
    virtual void install_refused(std::string reason) = 0;

    virtual void firmware_checking(std::string mac, int reported) = 0;
    virtual void manifest_unavailable(std::string mac) = 0;
    virtual void no_firmware_section(std::string mac) = 0;
    virtual void no_firmware_for_model(std::string mac) = 0;
    virtual void firmware_available(std::string mac, int number, std::string notes, std::int32_t size) = 0;
    virtual void firmware_current(std::string mac) = 0;
    virtual void firmware_download_started(std::string mac, std::string version_text, int number) = 0;
    virtual void firmware_download_percent(std::string mac, int percent) = 0;
    // The image could not be had from the update server.
    virtual void firmware_download_failed(std::string mac, std::string text) = 0;
    // The downloaded image could not be handed to the recorder's link.
    virtual void firmware_handover_failed(std::string mac, std::string text) = 0;
    virtual void firmware_handed_over(std::string mac) = 0;
    // The update server offers no image for the recorder.
    virtual void firmware_missing(std::string mac) = 0;
};

}  // namespace quorv::update

#include "usb/firmware_upload.h"

#include "common/log.h"
#include "usb/byte_dump.h"
#include "usb/debug_text.h"
#include "usb/link_io.h"
#include "usb/usb_frame.h"

#include <thread>

namespace quorv::usb {
namespace {

constexpr std::size_t kChunk = 62;
constexpr std::size_t kFrameSize = 64;
constexpr int kWriteAttempts = 5;
constexpr std::size_t kFramesPerBurst = 64;

void report_progress(const FirmwareUploadReporter& reporter, int percent) {
    if (reporter.progress) reporter.progress(percent);
}

}  // namespace

std::vector<std::uint8_t> ota_frame_plan(std::span<const std::uint8_t> image) {
    const std::size_t frames = image.size() / kChunk + 1;
    std::vector<std::uint8_t> plan(frames * kFrameSize, 0);
    for (std::size_t i = 0; i < frames; ++i) {
        const std::size_t n = std::min(kChunk, image.size() - kChunk * i);
        std::uint8_t* frame = plan.data() + i * kFrameSize;
        frame[0] = usb_command::kOtaData;
        frame[1] = static_cast<std::uint8_t>(n);
        std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(kChunk * i), n, frame + 2);
    }
    return plan;
}

bool cdc_firmware_update(RecorderHandle& handle, std::span<const std::uint8_t> image,
                         const FirmwareUploadReporter& reporter) {
    if (reporter.started) reporter.started();
    Status result = Error{kNoDeviceText};
    if (image.empty())
        result = Error{"Pusty plik firmware"};
    else if (SerialPort* port = handle.cdc())
        result = run_ota_cdc_with_timeout(*port, image, reporter, handle.timings);
    if (!result) {
        if (reporter.failed) reporter.failed("Blad podczas aktualizacji: " + result.error().message);
        return false;
    }
    if (reporter.written) reporter.written();
    return true;
}

Status run_ota_cdc_with_timeout(SerialPort& port, std::span<const std::uint8_t> image,
                                        const FirmwareUploadReporter& reporter, const LinkTimings& t) {
    port.set_timeout(t.ota_port_timeout);
    auto result = run_ota_cdc(port, image, reporter, t);
    port.set_timeout(t.port_timeout);
    return result;
}

Status run_ota_cdc(SerialPort& port, std::span<const std::uint8_t> image,
                           const FirmwareUploadReporter& reporter, const LinkTimings& t) {
    const auto accepted = start_ota_update_cdc(port, image, t);
    if (!accepted) return Error{"Nie udalo sie rozpoczac OTA: " + accepted.error().message};
    if (!*accepted) return Error{"Urzadzenie odrzucilo aktualizacje"};
    log::debug("OTA start successful");
    std::this_thread::sleep_for(t.ota_start_pause);
    const auto sent = send_ota_data_cdc(port, image, 0, reporter, t);
    if (!sent) return Error{"Blad transferu: " + sent.error().message};
    report_progress(reporter, static_cast<int>(*sent * 100 / image.size()));
    if (*sent < image.size())
        return Error{"Transfer niepelny: " + std::to_string(*sent) + " z " + std::to_string(image.size()) + " bajtow"};
    log::debug("OTA transfer complete: " + std::to_string(*sent) + " bytes");
    return {};
}

Result<bool> start_ota_update_cdc(SerialPort& port, std::span<const std::uint8_t> image, const LinkTimings& t) {
    const auto length = static_cast<std::uint32_t>(image.size());
    const UsbFrame frame =
        command_frame(usb_command::kOtaStart, {static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
                                               static_cast<std::uint8_t>(length >> 16),
                                               static_cast<std::uint8_t>(length >> 24)});
    log_debug_with([&] {
        return "[start_ota_update_cdc][CDC] TX OTA_START cmd=0xFA data_len=" + std::to_string(length) + ": " +
               hex_list(cdc_bytes(frame));
    });
    port.clear_input();
    if (auto written = cdc_write_with_retry(port, cdc_bytes(frame), kWriteAttempts, t); !written)
        return Error{written.error().message};
    UsbReply reply{};
    if (auto read = cdc_read_reply(port, reply, LinkClock::now() + t.reply_timeout, t); !read)
        return Error{read.error().message};
    log_debug_with([&] { return "[start_ota_update_cdc][CDC] RX OTA_START ack: " + hex_list(reply); });
    if (reply[1] == kReplyRefused) {
        log::debug("[start_ota_update_cdc][CDC] device rejected OTA start");
        return false;
    }
    log::debug("[start_ota_update_cdc][CDC] OTA start accepted");
    return true;
}

Result<std::size_t> send_ota_data_cdc(SerialPort& port, std::span<const std::uint8_t> image, std::size_t offset,
                                        const FirmwareUploadReporter& reporter, const LinkTimings& t) {
    const std::size_t frames = image.size() / kChunk + 1;
    log::debug("Num Frames: " + std::to_string(frames) + ", data_Len: " + std::to_string(image.size()));
    const std::vector<std::uint8_t> plan = ota_frame_plan(image);
    log::debug("[send_ota_data_cdc][CDC] TX OTA_DATA cmd=0xFB " + std::to_string(frames) +
               " frames offset=" + std::to_string(offset) + " total_chunk=" + std::to_string(image.size()));
    const auto started = LinkClock::now();
    int last_percent = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const std::span<const std::uint8_t> frame(plan.data() + i * kFrameSize, kFrameSize);
        if (auto written = cdc_write_with_retry(port, frame, kWriteAttempts, t); !written)
            return Error{written.error().message};
        if ((i + 1) % kFramesPerBurst == 0) std::this_thread::sleep_for(t.ota_burst_pause);
        const int percent = static_cast<int>((i + 1) * 100 / frames);
        if (percent != last_percent) {
            report_progress(reporter, percent);
            last_percent = percent;
        }
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(LinkClock::now() - started);
    log::debug("[send_ota_data_cdc][CDC] TX done in " + std::to_string(elapsed.count()) + " ms");
    return offset + image.size();
}

}  // namespace quorv::usb

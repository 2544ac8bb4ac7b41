#pragma once

#include "sim/usb/pty_recorder.h"
#include "sim/usb/recorder_core.h"
#include "sim/usb/sim_hid_backend.h"
#include "usb/link_io.h"
#include "usb/recorder_handle.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace quorv::test {

// The rigs and their tests drive the USB links.
using namespace quorv::usb;

// Short waits so failure paths finish quickly.
inline LinkTimings fast_timings() {
    using ms = std::chrono::milliseconds;
    LinkTimings t;
    t.port_timeout = ms(300);
    t.read_slice = ms(50);
    t.reply_timeout = ms(300);
    t.transceive_retry_pause = ms(100);
    t.write_retry_pause_step = ms(10);
    t.erase_timeout = ms(200);
    t.event_block_timeout = ms(300);
    t.download_timeout = ms(20000);
    t.read_error_backoff = ms(20);
    t.hid_settle = ms(1);
    t.hid_open_pause = ms(1);
    t.ota_port_timeout = ms(300);
    t.ota_start_pause = ms(1);
    t.ota_burst_pause = ms(1);
    return t;
}

// A CDC recorder behind a pseudo-terminal, opened through the real serial port code.
struct CdcRig {
    explicit CdcRig(LinkTimings timings = fast_timings())
        : core(std::make_shared<sim::RecorderCore>(sim::RecorderFamily::Cdc)), pty(core) {
        auto port = open_port(pty.slave_path(), timings);
        if (!port) throw std::runtime_error("cannot open " + pty.slave_path());
        handle = cdc_handle(std::move(port), timings);
    }
    SerialPort& port() { return *handle.cdc(); }

    std::shared_ptr<sim::RecorderCore> core;
    sim::PtyRecorder pty;
    RecorderHandle handle;
};

// A HID recorder behind the simulated HidBackend.
struct HidRig {
    explicit HidRig(LinkTimings timings = fast_timings())
        : core(std::make_shared<sim::RecorderCore>(sim::RecorderFamily::Hid)) {
        backend.attach("/dev/hidraw-sim0", core);
        std::string error;
        handle = hid_handle(backend.open("/dev/hidraw-sim0", error), timings);
    }
    HidDevice& device() { return *handle.hid(); }

    std::shared_ptr<sim::RecorderCore> core;
    sim::SimHidBackend backend;
    RecorderHandle handle;
};

// The frame's bytes as "FC 0B 00 20 ..." without the trailing zeros.
inline std::string frame_hex(const sim::Frame64& frame) {
    std::size_t end = frame.size();
    while (end > 0 && frame[end - 1] == 0) --end;
    std::string out;
    char byte[4];
    for (std::size_t i = 0; i < end; ++i) {
        std::snprintf(byte, sizeof byte, i ? " %02X" : "%02X", frame[i]);
        out += byte;
    }
    return out;
}

// Frames written without a reply reach the simulated recorder a moment later.
inline bool wait_for_frames(const sim::RecorderCore& core, std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (core.frames().size() < count) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

inline std::vector<std::string> frames_hex(const sim::RecorderCore& core) {
    std::vector<std::string> out;
    for (const auto& f : core.frames()) out.push_back(frame_hex(f));
    return out;
}

}  // namespace quorv::test

#pragma once

#include "sim/hid/fake_drives.h"
#include "sim/usb/recorder_core.h"
#include "sim/usb/sim_hid_backend.h"
#include "unit/usb/usb_rig.h"
#include "usb/hid_link.h"
#include "usb/hid_results.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace quorv::test {

// Every result the HID thread hands on, one text line per call, in order.
class RecordedResults final : public HidResults {
public:
    void placeholder_rows(std::vector<std::string> keys) override { add("rows", join(keys)); }
    void presence(std::vector<std::string> present, std::vector<std::string> lost) override {
        add("presence", join(present) + " lost " + join(lost));
    }
    void new_recorder(HidRecorderInfo r) override {
        add("new", r.mac + " " + std::to_string(r.model) + " " + std::to_string(r.connection) + " " +
                       std::to_string(r.firmware) + " " + r.firmware_text);
    }
    void time_sync(std::string mac, bool success) override { add("time_sync", mac + (success ? " ok" : " failed")); }
    void erase_result(bool success) override { add("erase", success ? "ok" : "failed"); }
    void fetched_count(std::size_t count) override { add("count", std::to_string(count)); }
    bool events(std::string mac, std::vector<FetchedEvent> rows) override {
        std::lock_guard lock(mutex_);
        calls_.push_back("events " + mac + " " + std::to_string(rows.size()));
        rows_ = std::move(rows);
        return ui_alive;
    }
    void fetch_failed() override { add("fetch_failed", ""); }
    void last_registers(std::string mac, RecorderRegisters registers) override {
        add("registers", mac + " " + card_number_text(registers));
    }

    std::vector<std::string> calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    std::vector<std::string> calls_of(const std::string& kind) const {
        std::vector<std::string> out;
        for (const auto& call : calls())
            if (call.starts_with(kind + " ") || call == kind) out.push_back(call);
        return out;
    }
    std::vector<FetchedEvent> rows() const {
        std::lock_guard lock(mutex_);
        return rows_;
    }
    // The rows are taken while true; false plays a user interface that has gone.
    std::atomic<bool> ui_alive{true};

    void clear() {
        std::lock_guard lock(mutex_);
        calls_.clear();
    }

private:
    static std::string join(const std::vector<std::string>& items) {
        std::string out = "[";
        for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i];
        return out + "]";
    }
    void add(const std::string& kind, const std::string& text) {
        std::lock_guard lock(mutex_);
        calls_.push_back(text.empty() ? kind : kind + " " + text);
    }

    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
    std::vector<FetchedEvent> rows_;
};

// Simulated HID recorders, a drive list and the results, wired into one HidLink.
struct HidThreadRig {
    // Attaches a simulated recorder: model byte 1 is "K512", 2 is "K513".
    std::shared_ptr<sim::RecorderCore> attach(const std::string& path, std::uint8_t model_byte) {
        auto core = std::make_shared<sim::RecorderCore>(sim::RecorderFamily::Hid);
        core->set_model_byte(model_byte);
        backend.attach(path, core);
        return core;
    }

    sim::SimHidBackend backend;
    sim::FakeDrives drives;
    RecordedResults results;
    HidLink link{backend, drives, results, fast_timings()};
    HidThreadState state;
};

}  // namespace quorv::test

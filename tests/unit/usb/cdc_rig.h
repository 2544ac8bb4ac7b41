#pragma once

#include "usb/cdc_thread.h"
#include "usb_rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quorv::test {

// Every result the CDC thread hands on, one line each ("new_recorder K513W 513 2"), in order.
class RecordedCdcResults final : public CdcResults {
public:
    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    // The lines that begin with `prefix`.
    std::vector<std::string> lines_of(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& line : lines())
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        return out;
    }
    bool wait_for(const std::string& line, std::chrono::milliseconds limit = std::chrono::seconds(5)) const {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            const auto all = lines();
            if (std::find(all.begin(), all.end(), line) != all.end()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    std::vector<RecorderRegisters> registers() const {
        std::lock_guard lock(mutex_);
        return registers_;
    }
    void clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

    void placeholder_rows(std::vector<std::string> ports) override { add("placeholders" + joined(ports)); }
    void presence(std::vector<std::string> present, std::vector<std::string> lost) override {
        add("presence" + joined(present) + " |" + joined(lost));
    }
    void new_recorder(std::string mac, int model, int connection) override {
        add("new_recorder " + mac + " " + std::to_string(model) + " " + std::to_string(connection));
    }
    void version(std::string mac, int number, std::string text) override {
        add("version " + mac + " " + std::to_string(number) + " " + text);
    }
    void restart_detected(std::string mac, std::string text, int number) override {
        add("restart_detected " + mac + " " + text + " " + std::to_string(number));
    }
    void alias_read(std::string mac, std::string alias) override { add("alias_read " + mac + " " + alias); }
    void time_sync(std::string mac, bool ok) override { add("time_sync " + mac + " " + flag(ok)); }
    void wifi_status(std::string mac, std::optional<UsbWifiStatus> s) override { add("wifi_status " + mac + status(s)); }
    void wifi_status_after_save(std::string mac, std::optional<UsbWifiStatus> s) override {
        add("wifi_status_after_save " + mac + status(s));
    }
    void networks(std::string mac, std::vector<std::string> ssids) override { add("networks " + mac + joined(ssids)); }
    void wifi_data_invalid() override { add("wifi_data_invalid"); }
    void alias_result(std::string mac, std::string alias, bool ok, std::int32_t save) override {
        add("alias_result " + mac + " " + alias + " " + flag(ok) + " #" + std::to_string(save));
    }
    void wifi_reset_result(bool ok) override { add("wifi_reset " + flag(ok)); }
    void erase_result(bool ok) override { add("erase " + flag(ok)); }
    void fetched_count(std::size_t) override {}
    bool events(std::string mac, std::vector<FetchedEvent> rows) override {
        add("events " + mac + " " + std::to_string(rows.size()));
        return true;
    }
    void fetch_failed() override { add("fetch_failed"); }
    void ota_started(std::string mac) override { add("ota_started " + mac); }
    void ota_percent(std::string mac, int p) override { add("ota_percent " + mac + " " + std::to_string(p)); }
    void ota_written(std::string mac) override { add("ota_written " + mac); }
    void ota_failed(std::string mac, std::string error) override { add("ota_failed " + mac + " " + error); }
    void reboot_percent(std::string mac, int p) override { add("reboot_percent " + mac + " " + std::to_string(p)); }
    void reboot_done(std::string mac, std::optional<std::uint32_t> v) override {
        add("reboot_done " + mac + " " + (v ? std::to_string(*v) : "-"));
    }
    void last_registers(std::string mac, RecorderRegisters r) override {
        std::lock_guard lock(mutex_);
        registers_.push_back(r);
        lines_.push_back("last_card " + mac + " " + card_number_text(r));
    }

private:
    static std::string flag(bool ok) { return ok ? "ok" : "failed"; }
    static std::string joined(const std::vector<std::string>& items) {
        std::string out;
        for (const auto& item : items) out += " " + item;
        return out;
    }
    static std::string status(const std::optional<UsbWifiStatus>& s) {
        if (!s) return " none";
        return std::string(" ") + (s->connected ? "connected " : "disconnected ") + s->ssid;
    }
    void add(std::string line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
    }

    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    std::vector<RecorderRegisters> registers_;
};

// Short waits: a new port answers at once, scans come every 100 ms.
inline CdcSchedule fast_schedule() {
    using ms = std::chrono::milliseconds;
    CdcSchedule s;
    s.scan_interval = ms(100);
    s.reboot_scan_interval = ms(50);
    s.reboot_tick_interval = ms(50);
    s.poll_interval = ms(100);
    s.idle_sleep = ms(5);
    s.identify_wait = ms(1);
    s.reboot_step = ms(100);
    s.reboot_finish = ms(500);
    s.wifi_status_delays = {ms(30), ms(70), ms(130)};
    return s;
}

// Simulated CDC recorders behind pseudo-terminals, and the port list the scan sees.
class CdcBench {
public:
    // A recorder on a new pty; listed at once.
    sim::RecorderCore& plug(std::function<void(sim::RecorderCore&)> setup = {}) {
        auto core = std::make_shared<sim::RecorderCore>(sim::RecorderFamily::Cdc);
        if (setup) setup(*core);
        std::lock_guard lock(mutex_);
        auto& pty = ptys_.emplace_back(std::make_unique<sim::PtyRecorder>(core));
        listed_.push_back(pty->slave_path());
        return pty->core();
    }
    // The recorder's port leaves the list (the pty stays open so the line is not reused meanwhile).
    void unlist(std::size_t index) {
        std::lock_guard lock(mutex_);
        std::erase(listed_, ptys_.at(index)->slave_path());
    }
    void relist(std::size_t index) {
        std::lock_guard lock(mutex_);
        listed_.push_back(ptys_.at(index)->slave_path());
    }
    std::string path(std::size_t index) const {
        std::lock_guard lock(mutex_);
        return ptys_.at(index)->slave_path();
    }
    sim::RecorderCore& core(std::size_t index) { return ptys_.at(index)->core(); }

    FindPorts finder() {
        return [this] {
            std::lock_guard lock(mutex_);
            return listed_;
        };
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<sim::PtyRecorder>> ptys_;
    std::vector<std::string> listed_;
};

// The CDC worker driven turn by turn on the test thread, with the clock the test gives it.
struct CdcWorkerRig {
    CdcWorkerRig() : channel(make_channel<CdcCommand>()) {}

    CdcWorker& worker() {
        if (!worker_)
            worker_ = std::make_unique<CdcWorker>(
                CdcLink{results, check_firmware, bench.finder(), channel.first, fast_timings(), every_pass()});
        return *worker_;
    }
    // One idle pass: a scan, a reboot tick and a poll.
    void scan() { worker().idle_pass(); }
    void tick() { scan(); }
    void run(CdcCommand command) {
        static_cast<void>(channel.first.send(std::move(command)));
        worker().run_commands(channel.second);
    }

    CdcBench bench;
    RecordedCdcResults results;
    CheckFirmware check_firmware;
    std::pair<Sender<CdcCommand>, Receiver<CdcCommand>> channel;
private:
    // Every idle pass scans, ticks and polls.
    static CdcSchedule every_pass() {
        CdcSchedule s = fast_schedule();
        s.scan_interval = s.reboot_scan_interval = s.reboot_tick_interval = s.poll_interval = {};
        return s;
    }

    std::unique_ptr<CdcWorker> worker_;
};

}  // namespace quorv::test

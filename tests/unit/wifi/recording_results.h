#pragma once

#include "wifi/wifi_results.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace quorv::wifi::test {

// Records every result as one line of text ("events_count 200"), from any thread.
class RecordingResults : public WifiResults {
public:
    std::vector<std::string> calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    std::vector<FetchedEvent> rows() const {
        std::lock_guard lock(mutex_);
        return rows_;
    }
    // Waits until a line starting with `prefix` was recorded.
    bool wait_for(const std::string& prefix, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout, [&] {
            for (const auto& call : calls_)
                if (call.starts_with(prefix)) return true;
            return false;
        });
    }
    std::vector<std::string> starting_with(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& call : calls())
            if (call.starts_with(prefix)) out.push_back(call);
        return out;
    }
    void clear() {
        std::lock_guard lock(mutex_);
        calls_.clear();
    }

    void device_found(const FoundRecorder& r, std::shared_ptr<FirmwareCheckMacs>) override {
        add("device_found " + r.mac + " " + r.firmware_text + " " + std::to_string(r.model) + " " +
            std::to_string(r.sw_version));
    }
    void discovery_done(std::vector<std::string> macs) override { add("discovery_done" + joined(macs)); }
    void events_count(std::size_t count) override { add("events_count " + std::to_string(count)); }
    void events(std::string mac, std::vector<FetchedEvent> rows) override {
        {
            std::lock_guard lock(mutex_);
            rows_ = rows;
        }
        add("events " + mac + " " + std::to_string(rows.size()));
    }
    void fetch_failed() override { add("fetch_failed"); }
    void wifi_status(std::string mac, std::string ssid, bool connected) override {
        add("status " + mac + " " + ssid + " " + (connected ? "1" : "0"));
    }
    void wifi_status_failed(std::string mac) override { add("status_failed " + mac); }
    void networks(std::string mac, std::vector<std::string> ssids) override { add("networks " + mac + joined(ssids)); }
    void time_sync(std::string mac, bool success) override { add("time_sync " + mac + " " + (success ? "1" : "0")); }
    void alias_result(std::string mac, std::string alias, bool success, std::int32_t save) override {
        add("alias " + mac + " " + alias + " " + (success ? "1" : "0") + " #" + std::to_string(save));
    }
    void ota_started(std::string mac) override { add("ota_started " + mac); }
    void ota_write_progress(std::string mac, int percent) override {
        add("ota_progress " + mac + " " + std::to_string(percent));
    }
    void ota_written(std::string mac) override { add("ota_written " + mac); }
    void ota_reboot_progress(std::string mac, int percent) override {
        add("ota_reboot " + mac + " " + std::to_string(percent));
    }
    void ota_done(std::string mac, std::optional<std::uint32_t> version) override {
        add("ota_done " + mac + " " + (version ? std::to_string(*version) : std::string("none")));
    }
    void ota_failed(std::string mac, std::string error) override { add("ota_failed " + mac + " " + error); }

private:
    static std::string joined(const std::vector<std::string>& items) {
        std::string out;
        for (const auto& item : items) out += " " + item;
        return out;
    }
    void add(std::string call) {
        {
            std::lock_guard lock(mutex_);
            calls_.push_back(std::move(call));
        }
        changed_.notify_all();
    }

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> calls_;
    std::vector<FetchedEvent> rows_;
};

}  // namespace quorv::wifi::test

#include "sim/usb/sim_hid_backend.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <thread>

namespace quorv::sim {
namespace {

using Clock = std::chrono::steady_clock;

// One open simulated HID recorder: a write is answered at once; the reply reports wait
// in an input queue until their delay has passed.
class SimHidDevice : public HidDevice {
public:
    explicit SimHidDevice(std::shared_ptr<RecorderCore> core) : core_(std::move(core)) {}

    bool write(std::span<const std::uint8_t> report, std::string& error) override {
        if (report.size() != 65 || report[0] != 0) {
            error = "bad report";
            return false;
        }
        Frame64 frame{};
        std::copy(report.begin() + 1, report.end(), frame.begin());
        auto at = Clock::now();
        std::vector<std::uint8_t> pending;
        for (const ReplyChunk& chunk : core_->answer(frame)) {
            at += chunk.delay;
            pending.insert(pending.end(), chunk.bytes.begin(), chunk.bytes.end());
            while (pending.size() >= 64) {
                queue_.push_back({at, {pending.begin(), pending.begin() + 64}});
                pending.erase(pending.begin(), pending.begin() + 64);
            }
        }
        return true;
    }

    int read(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout, std::string&) override {
        const auto deadline = Clock::now() + timeout;
        for (;;) {
            const auto now = Clock::now();
            if (!queue_.empty() && queue_.front().at <= now) {
                const auto& report = queue_.front().bytes;
                const std::size_t n = std::min(buffer.size(), report.size());
                std::copy_n(report.begin(), n, buffer.begin());
                queue_.pop_front();
                return static_cast<int>(n);
            }
            if (now >= deadline) return 0;
            auto wake = deadline;
            if (!queue_.empty()) wake = std::min(wake, queue_.front().at);
            std::this_thread::sleep_until(std::min(wake, now + std::chrono::milliseconds(5)));
        }
    }

private:
    struct Report {
        Clock::time_point at;
        std::vector<std::uint8_t> bytes;
    };
    std::shared_ptr<RecorderCore> core_;
    std::deque<Report> queue_;
};

}  // namespace

void SimHidBackend::attach(const std::string& path, std::shared_ptr<RecorderCore> core, std::uint16_t vendor_id,
                           std::uint16_t product_id) {
    std::lock_guard lock(mutex_);
    entries_.push_back({{path, vendor_id, product_id}, std::move(core), {}, {}, {}});
}

void SimHidBackend::attach_device(HidDeviceInfo info, Opener opener, std::chrono::steady_clock::time_point listed_from) {
    std::lock_guard lock(mutex_);
    entries_.push_back({std::move(info), nullptr, {}, std::move(opener), listed_from});
}

void SimHidBackend::detach(const std::string& prefix) {
    std::lock_guard lock(mutex_);
    std::erase_if(entries_, [&](const Entry& e) { return e.info.path.starts_with(prefix); });
}

void SimHidBackend::refuse_open(const std::string& path, std::string error) {
    std::lock_guard lock(mutex_);
    for (auto& e : entries_)
        if (e.info.path == path) e.open_error = std::move(error);
}

void SimHidBackend::refuse_init(std::string error) {
    std::lock_guard lock(mutex_);
    init_error_ = std::move(error);
}

bool SimHidBackend::init_library(std::string& error) {
    std::lock_guard lock(mutex_);
    if (init_error_.empty()) return true;
    error = init_error_;
    return false;
}

class SimHidBackend::Call {
public:
    explicit Call(SimHidBackend& backend) : backend_(backend) {
        if (backend_.calls_running_.fetch_add(1) > 0) ++backend_.overlapping_calls_;
        std::this_thread::sleep_for(std::chrono::milliseconds(backend_.call_time_ms_.load()));
    }
    ~Call() { --backend_.calls_running_; }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

private:
    SimHidBackend& backend_;
};

void SimHidBackend::set_call_time(std::chrono::milliseconds call_time) { call_time_ms_ = call_time.count(); }

std::vector<HidDeviceInfo> SimHidBackend::enumerate_devices(std::uint16_t vendor_id, std::uint16_t product_id) {
    const Call call(*this);
    std::lock_guard lock(mutex_);
    std::vector<HidDeviceInfo> out;
    const auto now = Clock::now();
    for (const auto& e : entries_)
        if (e.info.vendor_id == vendor_id && e.info.product_id == product_id && e.listed_from <= now)
            out.push_back(e.info);
    return out;
}

std::unique_ptr<HidDevice> SimHidBackend::open_device(const std::string& path, std::string& error) {
    const Call call(*this);
    std::lock_guard lock(mutex_);
    for (const auto& e : entries_) {
        if (e.info.path != path) continue;
        if (!e.open_error.empty()) {
            error = e.open_error;
            return nullptr;
        }
        if (e.opener) return e.opener(error);
        return std::make_unique<SimHidDevice>(e.core);
    }
    error = "no such device";
    return nullptr;
}

}  // namespace quorv::sim

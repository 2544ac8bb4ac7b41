#include "sim/usb/recorder_core.h"

#include <algorithm>

namespace quorv::sim {
namespace {

constexpr std::uint32_t kRegisterBase = 0x200000;

std::uint32_t be32(const Frame64& f, std::size_t at) {
    return (std::uint32_t(f[at]) << 24) | (std::uint32_t(f[at + 1]) << 16) | (std::uint32_t(f[at + 2]) << 8) | f[at + 3];
}

}  // namespace

std::array<std::uint8_t, 16> rfid_record(std::uint32_t index) {
    // 2025-03-01 08:00:00 plus index seconds, within one day for up to 57,600 events.
    const std::uint32_t seconds = 8 * 3600 + index;
    std::array<std::uint8_t, 16> r{};
    r[0] = 0xFE;
    r[1] = static_cast<std::uint8_t>(seconds % 60);
    r[2] = static_cast<std::uint8_t>(seconds / 60 % 60);
    r[3] = static_cast<std::uint8_t>(seconds / 3600 % 24);
    r[4] = 1;
    r[5] = 3;
    r[6] = 25;
    r[10] = static_cast<std::uint8_t>(index >> 8);
    r[11] = static_cast<std::uint8_t>(index);
    r[14] = 1;
    return r;
}

RecorderCore::RecorderCore(RecorderFamily family) : family_(family) {
    registers_[0] = family == RecorderFamily::Cdc ? 3 : 1;
    registers_[1] = 7;
    const std::array<std::uint8_t, 6> mac{0x24, 0x0A, 0xC4, 0x12, 0x34, 0x56};
    if (family == RecorderFamily::Cdc) std::copy(mac.begin(), mac.end(), registers_.begin() + 0x13);
}

void RecorderCore::set_model_byte(std::uint8_t value) {
    std::lock_guard lock(mutex_);
    registers_[0] = value;
}

void RecorderCore::set_firmware_byte(std::uint8_t value) {
    std::lock_guard lock(mutex_);
    registers_[1] = value;
}

void RecorderCore::set_mac(std::array<std::uint8_t, 6> mac) {
    std::lock_guard lock(mutex_);
    std::copy(mac.begin(), mac.end(), registers_.begin() + 0x13);
}

void RecorderCore::set_last_card(std::array<std::uint8_t, 5> card) {
    std::lock_guard lock(mutex_);
    std::copy(card.begin(), card.end(), registers_.begin() + 0x0B);
}

std::vector<std::uint8_t> RecorderCore::registers(std::uint32_t address, std::size_t length) const {
    std::lock_guard lock(mutex_);
    const auto from = registers_.begin() + (address - kRegisterBase);
    return {from, from + static_cast<std::ptrdiff_t>(length)};
}

void RecorderCore::add_event(std::span<const std::uint8_t, 16> record) {
    std::lock_guard lock(mutex_);
    events_.insert(events_.end(), record.begin(), record.end());
}

void RecorderCore::add_events(std::size_t count) {
    std::lock_guard lock(mutex_);
    events_.reserve(events_.size() + count * 16);
    for (std::size_t i = 0; i < count; ++i) {
        const auto r = rfid_record(static_cast<std::uint32_t>(i));
        events_.insert(events_.end(), r.begin(), r.end());
    }
}

std::size_t RecorderCore::event_count() const {
    std::lock_guard lock(mutex_);
    return events_.size() / 16;
}

void RecorderCore::set_nvs(std::uint8_t slot, std::vector<std::uint8_t> value) {
    std::lock_guard lock(mutex_);
    nvs_[slot] = std::move(value);
}

void RecorderCore::set_nvs_text(std::uint8_t slot, const std::string& value) {
    set_nvs(slot, std::vector<std::uint8_t>(value.begin(), value.end()));
}

std::vector<std::uint8_t> RecorderCore::nvs(std::uint8_t slot) const {
    std::lock_guard lock(mutex_);
    const auto it = nvs_.find(slot);
    return it == nvs_.end() ? std::vector<std::uint8_t>{} : it->second;
}

bool RecorderCore::has_nvs(std::uint8_t slot) const {
    std::lock_guard lock(mutex_);
    return nvs_.count(slot) > 0;
}

void RecorderCore::set_wifi(bool connected, std::string ssid) {
    std::lock_guard lock(mutex_);
    wifi_connected_ = connected;
    wifi_ssid_ = std::move(ssid);
}

void RecorderCore::set_scan_results(std::vector<std::pair<std::int8_t, std::string>> networks) {
    std::lock_guard lock(mutex_);
    scan_results_ = std::move(networks);
}

void RecorderCore::set_fault(std::uint8_t command, Fault fault) {
    std::lock_guard lock(mutex_);
    faults_[command] = fault;
}

void RecorderCore::clear_faults() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

std::vector<Frame64> RecorderCore::frames() const {
    std::lock_guard lock(mutex_);
    return frames_;
}

void RecorderCore::clear_frames() {
    std::lock_guard lock(mutex_);
    frames_.clear();
}

std::vector<std::uint8_t> RecorderCore::ota_image() const {
    std::lock_guard lock(mutex_);
    return ota_image_;
}

std::uint32_t RecorderCore::ota_declared_length() const {
    std::lock_guard lock(mutex_);
    return ota_length_;
}

void RecorderCore::set_reply_damage(std::function<void(Frame64&)> damage) {
    std::lock_guard lock(mutex_);
    damage_ = std::move(damage);
}

void RecorderCore::hold_replies(std::uint8_t command) {
    held_command_ = command;
    gate_.hold();
}

void RecorderCore::release_replies() {
    held_command_ = -1;
    gate_.release();
}

std::vector<ReplyChunk> RecorderCore::answer(const Frame64& frame) {
    if (held_command_ == frame[0]) gate_.pass();
    std::lock_guard lock(mutex_);
    frames_.push_back(frame);
    Fault fault;
    bool faulty = false;
    if (auto it = faults_.find(frame[0]); it != faults_.end() && it->second.after > 0) {
        --it->second.after;
    } else if (it != faults_.end()) {
        fault = it->second;
        faulty = true;
        if (it->second.times > 0 && --it->second.times == 0) faults_.erase(it);
    }
    if (faulty && fault.no_reply) return {};
    bool has_reply = true;
    Frame64 reply{};
    if (faulty && fault.not_carried_out)
        reply[0] = 0xF0;
    else
        reply = reply_for(frame, has_reply);
    if (!has_reply) return {};
    if (damage_) damage_(reply);
    if (faulty && fault.refuse) {
        reply.fill(0);
        reply[0] = 0xF1;
        reply[1] = 0xF1;
    }
    std::vector<ReplyChunk> chunks;
    for (int i = 0; faulty && i < fault.zero_replies_before; ++i) chunks.push_back({{}, std::vector<std::uint8_t>(64, 0)});
    const auto delay = faulty ? fault.delay : std::chrono::milliseconds(0);
    if (faulty && fault.split_gap.count() >= 0) {
        chunks.push_back({delay, {reply.begin(), reply.begin() + 32}});
        chunks.push_back({fault.split_gap, {reply.begin() + 32, reply.end()}});
    } else {
        chunks.push_back({delay, {reply.begin(), reply.end()}});
    }
    if (faulty && fault.stale_extra) chunks.push_back({{}, {reply.begin(), reply.end()}});
    return chunks;
}

Frame64 RecorderCore::read_reply(const Frame64& frame) const {
    Frame64 reply{};
    reply[0] = 0xF0;
    const std::uint32_t address = be32(frame, 2);
    const std::size_t length = std::min<std::size_t>(frame[6], 63);
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint32_t a = address + static_cast<std::uint32_t>(i);
        if (a >= kRegisterBase)
            reply[1 + i] = a - kRegisterBase < registers_.size() ? registers_[a - kRegisterBase] : 0;
        else
            reply[1 + i] = a < events_.size() ? events_[a] : 0xFF;
    }
    return reply;
}

Frame64 RecorderCore::reply_for(const Frame64& frame, bool& has_reply) {
    Frame64 reply{};
    reply[0] = 0xF0;
    switch (frame[0]) {
    case 0xFC: return read_reply(frame);
    case 0xFE: staged_.assign(frame.begin() + 2, frame.begin() + 2 + std::max(0, frame[1] - 2)); break;
    case 0xFD: {
        const std::uint32_t address = be32(frame, 2);
        for (std::size_t i = 0; i < staged_.size(); ++i) {
            const std::uint32_t a = address + static_cast<std::uint32_t>(i) - kRegisterBase;
            if (a < registers_.size()) registers_[a] = staged_[i];
        }
        break;
    }
    case 0xF5: {
        const auto& value = nvs_[frame[1]];
        const std::size_t n = std::min<std::size_t>({value.size(), frame[2], 62});
        reply[1] = static_cast<std::uint8_t>(value.size());
        std::copy_n(value.begin(), n, reply.begin() + 2);
        break;
    }
    case 0xF9: nvs_[frame[2]].assign(frame.begin() + 3, frame.begin() + 3 + std::max(0, frame[1] - 1)); break;
    case 0xBB: events_.clear(); break;
    case 0xF8:
        reply[4] = wifi_connected_ ? 1 : 0;
        reply[5] = static_cast<std::uint8_t>(wifi_ssid_.size());
        std::copy_n(wifi_ssid_.begin(), std::min<std::size_t>(wifi_ssid_.size(), 58), reply.begin() + 6);
        break;
    case 0xF4:
        if (frame[1] == 0) {
            reply[1] = static_cast<std::uint8_t>(scan_results_.size());
        } else {
            if (frame[2] >= scan_results_.size()) {
                reply[0] = 0xF1;
                break;
            }
            const auto& [signal, ssid] = scan_results_[frame[2]];
            reply[2] = static_cast<std::uint8_t>(signal);
            reply[4] = static_cast<std::uint8_t>(ssid.size());
            std::copy_n(ssid.begin(), std::min<std::size_t>(ssid.size(), 59), reply.begin() + 5);
        }
        break;
    case 0xF2:
        reply[1] = 0x01;
        nvs_.erase(1);
        nvs_.erase(2);
        wifi_connected_ = false;
        wifi_ssid_.clear();
        break;
    case 0xFA:
        ota_length_ = frame[1] | (std::uint32_t(frame[2]) << 8) | (std::uint32_t(frame[3]) << 16) |
                      (std::uint32_t(frame[4]) << 24);
        ota_image_.clear();
        break;
    case 0xFB:
        ota_image_.insert(ota_image_.end(), frame.begin() + 2, frame.begin() + 2 + std::min<int>(frame[1], 62));
        has_reply = false;
        break;
    default: reply[0] = 0xF1; break;
    }
    if (family_ == RecorderFamily::Hid && (frame[0] == 0xFA || frame[0] == 0xFB)) has_reply = false;
    return reply;
}

}  // namespace quorv::sim

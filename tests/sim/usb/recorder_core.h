#pragma once

#include "sim/held_gate.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace quorv::sim {

using Frame64 = std::array<std::uint8_t, 64>;

enum class RecorderFamily { Cdc, Hid };

// A misbehaviour applied to the next `times` frames with one command byte (-1: all of them).
struct Fault {
    int after = 0;  // frames with this command passed untouched first
    int times = 1;
    bool no_reply = false;            // the frame is swallowed
    int zero_replies_before = 0;      // all-zero replies sent before the real one
    bool refuse = false;              // reply F1 F1 (refused / device error)
    bool not_carried_out = false;     // a plain F0 reply, but the frame changes nothing (a refusing recorder)
    std::chrono::milliseconds delay{0};      // before the reply
    std::chrono::milliseconds split_gap{-1}; // >= 0: the reply comes in two halves this far apart
    bool stale_extra = false;         // a second, stale copy of the reply follows
};

// One piece of the answer to a frame: wait `delay`, then send `bytes`.
struct ReplyChunk {
    std::chrono::milliseconds delay{0};
    std::vector<std::uint8_t> bytes;
};

// A simulated recorder: answers 64-byte command frames from its register map, NVS slots,
// event memory and WiFi state. Thread-safe.
class RecorderCore {
public:
    explicit RecorderCore(RecorderFamily family = RecorderFamily::Cdc);

    void set_model_byte(std::uint8_t value);
    void set_firmware_byte(std::uint8_t value);
    void set_mac(std::array<std::uint8_t, 6> mac);
    void set_last_card(std::array<std::uint8_t, 5> card);
    std::vector<std::uint8_t> registers(std::uint32_t address, std::size_t length) const;

    void add_event(std::span<const std::uint8_t, 16> record);
    void add_events(std::size_t count);  // count valid RFID records, one second apart
    std::size_t event_count() const;

    void set_nvs(std::uint8_t slot, std::vector<std::uint8_t> value);
    void set_nvs_text(std::uint8_t slot, const std::string& value);
    std::vector<std::uint8_t> nvs(std::uint8_t slot) const;
    bool has_nvs(std::uint8_t slot) const;

    void set_wifi(bool connected, std::string ssid);
    void set_scan_results(std::vector<std::pair<std::int8_t, std::string>> networks);

    void set_fault(std::uint8_t command, Fault fault);
    // Frames with `command` wait, not yet carried out, until release_replies(); held_frames() of them wait now.
    void hold_replies(std::uint8_t command);
    void release_replies();
    std::size_t held_frames() const { return gate_.waiting(); }
    // Applied to every reply frame before it is sent (bulk damage tests); empty: none.
    void set_reply_damage(std::function<void(Frame64& reply)> damage);
    void clear_faults();

    // The reply chunks for one frame, in order (none when the frame gets no reply).
    std::vector<ReplyChunk> answer(const Frame64& frame);

    std::vector<Frame64> frames() const;
    void clear_frames();
    std::vector<std::uint8_t> ota_image() const;
    std::uint32_t ota_declared_length() const;

private:
    Frame64 reply_for(const Frame64& frame, bool& has_reply);
    Frame64 read_reply(const Frame64& frame) const;

    mutable std::mutex mutex_;
    RecorderFamily family_;
    std::array<std::uint8_t, 0x20> registers_{};
    std::vector<std::uint8_t> events_;
    std::vector<std::uint8_t> staged_;
    std::map<std::uint8_t, std::vector<std::uint8_t>> nvs_;
    bool wifi_connected_ = false;
    std::string wifi_ssid_;
    std::vector<std::pair<std::int8_t, std::string>> scan_results_;
    std::map<std::uint8_t, Fault> faults_;
    std::function<void(Frame64&)> damage_;
    std::vector<Frame64> frames_;
    std::uint32_t ota_length_ = 0;
    std::vector<std::uint8_t> ota_image_;
    std::atomic<int> held_command_{-1};
    HeldGate gate_;
};

// A valid RFID record: marker Start, tag 00 00 00 xx yy from the index.
std::array<std::uint8_t, 16> rfid_record(std::uint32_t index);

}  // namespace quorv::sim

// The USB recorders' replies and event memory blocks under bulk damage.
#include "common/utf8.h"
#include "mutator.h"
#include "sim/usb/pty_recorder.h"
#include "sim/usb/recorder_core.h"
#include "support/log_capture.h"
#include "usb/alias_erase.h"
#include "usb/event_download.h"
#include "usb/event_record.h"
#include "usb/identity.h"
#include "usb/link_io.h"
#include "usb/recorder_handle.h"
#include "usb/registers.h"
#include "usb/wifi_settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <regex>

namespace quorv::fuzz {
namespace {

using namespace std::chrono_literals;
using namespace quorv::usb;

// A HID recorder whose replies pass through the mutator: each 64-byte report is damaged with a
// chance of one in three (cut short, bytes flipped or repeated, ...); no mutator: sound replies.
class DamagingHidDevice : public HidDevice {
public:
    DamagingHidDevice(std::shared_ptr<sim::RecorderCore> core, Mutator* mutator)
        : core_(std::move(core)), mutator_(mutator) {}

    // The whole exchange happens here: the simulator's answer is computed at once, cut into
    // 64-byte reports, damaged where the draw says so and queued, and read() only hands out what
    // is queued.
    bool write(std::span<const std::uint8_t> report, std::string& error) override {
        // One leading byte comes before the 64-byte frame, so a report has 65 bytes and the copy
        // below starts at the second one.
        if (report.size() != 65) {
            error = "bad report";
            return false;
        }
        sim::Frame64 frame{};
        std::copy(report.begin() + 1, report.end(), frame.begin());
        std::string pending;
        // The chunks are joined before the cut, so a chunk of any size ends up in 64-byte reports.
        for (const auto& chunk : core_->answer(frame)) pending.append(chunk.bytes.begin(), chunk.bytes.end());
        // Whole reports only: 150 pending bytes give two reports, and the last 22 bytes are
        // dropped.
        for (std::size_t at = 0; at + 64 <= pending.size(); at += 64) {
            std::string reply = pending.substr(at, 64);
            // A mutation can lengthen the text, so it is cut back to 64 bytes. A shortened one
            // stays short, and one that is empty makes read() return 0, just as if no reply had
            // come.
            if (mutator_ && mutator_->below(3) == 0) reply = mutator_->mutate(reply).substr(0, 64);
            replies_.push_back(std::move(reply));
        }
        return true;
    }

    // Returns at once whatever the time-out: 0 stands for no report, otherwise the result is the
    // number of bytes copied.
    int read(std::span<std::uint8_t> buffer, std::chrono::milliseconds, std::string&) override {
        if (replies_.empty()) return 0;
        const std::string reply = std::move(replies_.front());
        replies_.pop_front();
        // A 40-byte report returns 40 and leaves the rest of the buffer as it was. Bytes beyond a
        // smaller buffer are lost, since the report has already left the queue.
        const std::size_t n = std::min(buffer.size(), reply.size());
        std::copy_n(reply.begin(), n, buffer.begin());
        return static_cast<int>(n);
    }

private:
    std::shared_ptr<sim::RecorderCore> core_;
    // Not owned. Null in the sound run, otherwise it must outlive the device.
    Mutator* mutator_;
    std::deque<std::string> replies_;
};

// No waiting: a missing reply is missing at once.
LinkTimings no_waits() {
    LinkTimings t;
    // The list holds pointers, so the assignment reaches the fields of t itself. All of them must
    // have the same type for the braced list to compile.
    for (auto* wait : {&t.port_timeout, &t.read_slice, &t.reply_timeout, &t.transceive_retry_pause,
                       &t.write_retry_pause_step, &t.erase_timeout, &t.event_block_timeout, &t.read_error_backoff,
                       &t.hid_settle, &t.hid_open_pause, &t.ota_port_timeout, &t.ota_start_pause, &t.ota_burst_pause})
        *wait = 1ms;
    // Much longer than the other waits, but still well below the 10 seconds after which an input
    // counts as a hang.
    t.download_timeout = 2000ms;
    return t;
}

// Each call builds a new core with the same contents, so runs differ by their damage and not by
// their data. The names with Polish letters hold multi-byte characters, which a single changed
// byte can turn into invalid UTF-8.
std::shared_ptr<sim::RecorderCore> recorder(sim::RecorderFamily family = sim::RecorderFamily::Hid) {
    auto core = std::make_shared<sim::RecorderCore>(family);
    core->set_mac({0x24, 0x6F, 0x28, 0xA1, 0xB2, 0xC3});
    core->set_model_byte(1);
    core->set_firmware_byte(0x21);
    core->set_last_card({0x00, 0xAB, 0x12, 0xCD, 0x34});
    core->set_nvs_text(1, "Brama główna");
    core->set_wifi(true, "Biuro");
    core->set_scan_results({{-40, "Biuro"}, {-71, "Gość"}});
    core->add_events(40);
    return core;
}

// A missing value needs some error text, because a run with neither a value nor a text fails.
Outcome text_outcome(const std::optional<std::string>& text) {
    if (!text) return {false, "no value"};
    EXPECT_TRUE(is_valid_utf8(*text)) << *text;
    return {true, {}};
}

void expect_sane(const std::vector<FetchedEvent>& events) {
    // Compiled once and then only read by the slices' threads. The match must cover the whole
    // string, so extra characters before or after the time fail it.
    static const std::regex time(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)");
    for (const auto& event : events) {
        EXPECT_TRUE(std::regex_match(event.occurred_at, time)) << event.occurred_at;
        EXPECT_TRUE(is_valid_utf8(event.token)) << event.token;
    }
}

using Operation = std::function<Outcome(RecorderHandle&)>;

Outcome value_if(bool present) { return present ? Outcome{true, {}} : Outcome{false, "no value"}; }

std::FILE* no_trace() {
    // Opened by the first call, shared by all slices and left open until the process ends.
    static std::FILE* sink = std::fopen("/dev/null", "w");
    return sink;
}

// An empty list still counts as a value. The download's own message is passed on, so a failure
// without a message fails the run.
Outcome downloaded(const Result<std::vector<FetchedEvent>>& events) {
    if (!events) return Outcome{false, events.error().message};
    expect_sane(*events);
    return Outcome{true, {}};
}

// What both families read from a recorder.
std::vector<std::pair<std::string, Operation>> common_operations() {
    return {
        {"MAC", [](RecorderHandle& h) { return text_outcome(read_mac(h)); }},
        {"registers",
         [](RecorderHandle& h) {
             auto registers = read_registers(h);
             if (!registers) return Outcome{false, registers.error().message};
             EXPECT_TRUE(is_valid_utf8(card_number_text(*registers)));
             return Outcome{true, {}};
         }},
    };
}

TEST(UsbMutation, RepliesOfAHidRecorder) {
    test::LogCapture quiet;
    auto operations = common_operations();
    operations.push_back({"firmware version", [](RecorderHandle& h) { return value_if(get_firmware_version(h).has_value()); }});
    operations.push_back({"event download", [](RecorderHandle& h) {
                              return downloaded(download_events_hid(*h.hid(), no_trace(), h.timings, [](std::size_t) {}));
                          }});
    for (std::size_t i = 0; i < operations.size(); ++i) {
        const auto& [name, operation] = operations[i];
        // Each operation gets its own seed by position, here 7001 to 7004. Append new operations
        // at the end: one put in the middle shifts the seeds, and so the inputs, of those after
        // it.
        run_mutation_cases("HID " + name, 1, 7001 + static_cast<std::uint32_t>(i), [&] {
            return MutationRead([&](std::size_t, Mutator* mutator) {
                // Recorder, device and handle are new for every run, so no queued reply or changed
                // state reaches the next one.
                RecorderHandle handle = hid_handle(std::make_unique<DamagingHidDevice>(recorder(), mutator), no_waits());
                return operation(handle);
            });
        });
    }
}

// A CDC recorder over a real serial line (the pty simulator) of its own: one reply frame in three is
// damaged in place by the mutator of the run, its length kept, since a short reply only waits out the
// port's time-out.
class DamagedCdcLink {
public:
    DamagedCdcLink() {
        // Set before the port opens, so that no reply gets past the hook.
        core_->set_reply_damage([this](sim::Frame64& reply) {
            // Held through the check and the use of current_, so run() cannot change the mutator
            // in between.
            std::lock_guard lock(mutex_);
            if (!current_ || current_->below(3) != 0) return;
            const std::string damaged = current_->mutate(std::string(reply.begin(), reply.end()));
            // The frame keeps its 64 bytes: damage that leaves 50 gives 14 zero bytes at the end,
            // and anything longer is cut.
            reply.fill(0);
            std::copy_n(damaged.begin(), std::min<std::size_t>(64, damaged.size()), reply.begin());
        });
        // If the port does not open, handle_ stays empty and run() returns an error, which the
        // sound run does not accept.
        if (auto port = open_port(pty_.slave_path(), waits(10ms))) handle_.emplace(cdc_handle(std::move(port)));
    }

    Outcome run(const Operation& operation, Mutator* mutator) {
        if (!handle_) return {false, "the pty does not open"};
        {
            // The lock ends with this block. Held during the operation, it would block the hook
            // that each reply passes through, and the operation would wait for a reply that cannot
            // come.
            std::lock_guard lock(mutex_);
            current_ = mutator;
        }
        // Damaged replies: short enough for 10,000 runs. The sound run waits as long as a busy machine
        // may take for a sound reply.
        handle_->timings = waits(mutator ? 10ms : 2000ms);
        // The port was opened with the 10 ms time-out, so the longer one of the sound run has to
        // be given to it as well.
        handle_->cdc()->set_timeout(handle_->timings.port_timeout);
        // A reply left from the run before is not this run's.
        handle_->cdc()->clear_input();
        return operation(*handle_);
    }

private:
    // Changes only the three waits for a reply; the rest keep the values of no_waits().
    static LinkTimings waits(std::chrono::milliseconds reply) {
        LinkTimings timings = no_waits();
        timings.port_timeout = reply;
        timings.reply_timeout = reply;
        timings.event_block_timeout = reply;
        return timings;
    }

    // The order of the members matters: the pty needs the core, and destruction runs backwards, so
    // the handle and the pty go before the mutex and the pointer that the hook uses.
    std::mutex mutex_;
    Mutator* current_ = nullptr;
    std::shared_ptr<sim::RecorderCore> core_ = recorder(sim::RecorderFamily::Cdc);
    sim::PtyRecorder pty_{core_};
    std::optional<RecorderHandle> handle_;
};

TEST(UsbMutation, RepliesOfACdcRecorder) {
    test::LogCapture quiet;
    auto operations = common_operations();
    operations.push_back({"model and firmware", [](RecorderHandle& h) { return value_if(get_model_and_firmware(h).has_value()); }});
    operations.push_back({"alias", [](RecorderHandle& h) { return text_outcome(read_alias_usb(h)); }});
    operations.push_back({"WiFi status", [](RecorderHandle& h) {
                              auto status = wifi_status(h);
                              if (status) {
                                  EXPECT_TRUE(is_valid_utf8(status->ssid));
                              }
                              return value_if(status.has_value());
                          }});
    operations.push_back({"stored WiFi network", [](RecorderHandle& h) { return value_if(read_wifi_data_usb(h).has_value()); }});
    operations.push_back({"WiFi scan", [](RecorderHandle& h) {
                              const auto networks = scan_wifi_networks_usb(h);
                              for (const auto& ssid : networks) EXPECT_TRUE(is_valid_utf8(ssid)) << ssid;
                              // An empty scan counts as no value, so the sound run must find the
                              // networks set in recorder().
                              return value_if(!networks.empty());
                          }});
    operations.push_back({"event download", [](RecorderHandle& h) {
                              return downloaded(download_events_cdc(*h.cdc(), h.timings, [](std::size_t) {}));
                          }});
    for (std::size_t i = 0; i < operations.size(); ++i) {
        const auto& [name, operation] = operations[i];
        run_mutation_cases("CDC " + name, 1, 7101 + static_cast<std::uint32_t>(i), [&] {
            // One link for each reader made: eight slices and the sound run. It is shared because
            // std::function must be copyable, which a link with a mutex is not; the captured copy
            // keeps it alive.
            auto link = std::make_shared<DamagedCdcLink>();
            return MutationRead([&, link](std::size_t, Mutator* mutator) { return link->run(operation, mutator); });
        });
    }
}

TEST(UsbMutation, EventMemoryBlocksOfBothFamilies) {
    std::string block;
    // Four records of 16 bytes fill one 64-byte block.
    for (std::uint32_t i = 0; i < 4; ++i) {
        const auto record = sim::rfid_record(i);
        block.append(record.begin(), record.end());
    }
    // A Date record and a power-on record in the second sample.
    std::string mixed = block;
    // Bytes 16 and 32 are the first bytes of the second and third records.
    mixed[16] = 0x02;
    mixed[32] = 0x03;
    for (const auto& [name, decode] :
         std::vector<std::pair<std::string, std::vector<FetchedEvent> (*)(std::span<const std::uint8_t, 64>)>>{
             {"CDC event block", decode_cdc_event_block}, {"HID event block", decode_hid_event_block}}) {
        // Both decoders get the same seed and samples, and so the same damaged blocks.
        run_mutations(name, {block, mixed}, 8001, [&](const std::string& input) {
            std::array<std::uint8_t, 64> bytes{};
            // A decoder takes exactly 64 bytes: a shorter input is filled up with zeros, a longer
            // one cut.
            std::copy_n(input.begin(), std::min<std::size_t>(64, input.size()), bytes.begin());
            expect_sane(decode(bytes));
            // The decoders report no errors, so any list is a value, even an empty one; the checks
            // are expect_sane() and the time bound.
            return Outcome{true, {}};
        });
    }
}

}  // namespace
}  // namespace quorv::fuzz

/*
 * Simulates a keyboard reader at the level of HID feature reports. The backend's open callbacks
 * and every opened interface share one State through a shared_ptr, so they stay valid even after
 * the SimKeyboardReader itself is gone. Each accepted open, set and get is recorded with its time,
 * while refused ones leave no event. One mutex guards the state, so a test can change faults or
 * read events while the program is using the device.
 */
#include "sim/keyboard/sim_keyboard_reader.h"

#include <algorithm>

namespace quorv::sim {
namespace {

using Clock = std::chrono::steady_clock;

// The reader's own copy of the two messages: a wrong byte in the program leaves the format wrong.
constexpr std::uint8_t status_request[14] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x06,
                                             0x00, 0xAA, 0x00, 0x01, 0x83, 0x82, 0xBB};
constexpr std::uint8_t config_write[21] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0E, 0x00, 0xAA, 0x00, 0x09,
                                           0x82, 0x07, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x8D, 0xBB};

// Whether `report` is `message` padded with zeros to 256 bytes.
template <std::size_t N>
bool is_padded(std::span<const std::uint8_t> report, const std::uint8_t (&message)[N]) {
    // The size test has to come first: it keeps the comparisons from running past the end of a
    // shorter report.
    return report.size() == 256 && std::equal(message, message + N, report.begin()) &&
           std::all_of(report.begin() + N, report.end(), [](std::uint8_t b) { return b == 0; });
}

}  // namespace

struct SimKeyboardReader::State {
    mutable std::mutex mutex;
    std::uint8_t flags = 0x07;
    std::uint8_t format = 0x00;
    Faults faults;
    // Once set it stays set: every later open, set and get fails, as with an unplugged device.
    bool gone = false;
    std::vector<Event> events;

    // The caller must hold the mutex. The bytes are copied because the span points into the
    // caller's buffer.
    void record(std::string what, std::span<const std::uint8_t> bytes = {}) {
        events.push_back({Clock::now(), std::move(what), {bytes.begin(), bytes.end()}});
    }
};

class SimKeyboardReader::Interface final : public HidDevice {
public:
    explicit Interface(std::shared_ptr<State> state) : state_(std::move(state)) {}

    bool write(std::span<const std::uint8_t>, std::string& error) override {
        error = "no output reports";
        return false;
    }
    int read(std::span<std::uint8_t>, std::chrono::milliseconds, std::string& error) override {
        error = "no input reports";
        return -1;
    }

    // A refused report returns before it is recorded. With keep_format_on_write the configuration
    // write is still recorded and reported as successful, and only the status stays as it was.
    bool send_feature_report(std::span<const std::uint8_t> report, std::string& error) override {
        std::lock_guard lock(state_->mutex);
        if (state_->gone || state_->faults.refuse_set) {
            error = "Broken pipe";
            return false;
        }
        state_->record("set", report);
        if (is_padded(report, config_write) && !state_->faults.keep_format_on_write) {
            state_->flags = 0x07;
            state_->format = 0x00;
        }
        // The request itself still succeeds; the device is missing from the next call on, so the
        // read of the answer fails with "Broken pipe".
        if (is_padded(report, status_request) && state_->faults.gone_after_request) state_->gone = true;
        return true;
    }

    int get_feature_report(std::span<std::uint8_t> buffer, std::string& error) override {
        std::lock_guard lock(state_->mutex);
        // The first byte names the report to read, which lets refuse_confirm_read fail ID 2 while
        // ID 1 still answers.
        const std::uint8_t id = buffer.empty() ? 0 : buffer[0];
        if (state_->gone || state_->faults.refuse_get || (id == 2 && state_->faults.refuse_confirm_read)) {
            error = "Broken pipe";
            return -1;
        }
        state_->record("get " + std::to_string(id));
        std::fill(buffer.begin() + 1, buffer.end(), 0);
        // Only ID 1 carries the status bytes; a read of ID 2 succeeds with nothing but zeros after
        // the ID.
        if (id == 1 && buffer.size() > 17) {
            buffer[8] = 0xAA;
            buffer[11] = 0x83;
            buffer[13] = state_->flags;
            buffer[17] = state_->format;
            buffer[20] = 0xBB;
        }
        return static_cast<int>(buffer.size());
    }

private:
    std::shared_ptr<State> state_;
};

SimKeyboardReader::SimKeyboardReader() : state_(std::make_shared<State>()) {}

void SimKeyboardReader::attach(SimHidBackend& backend, const std::string& prefix,
                               std::optional<std::chrono::milliseconds> vendor_after) {
    for (int number : {0, 1}) {
        // An empty `vendor_after` leaves interface 1 out altogether, so the dereference for its
        // listing time below is reached only with a value. Interface 0 has no delay and gets the
        // clock's epoch as its listing time.
        if (number == 1 && !vendor_after) continue;
        auto open = [state = state_, number](std::string& error) -> std::unique_ptr<HidDevice> {
            std::lock_guard lock(state->mutex);
            if (state->gone || state->faults.refuse_open) {
                error = "No such device";
                return nullptr;
            }
            state->record("open " + std::to_string(number));
            return std::make_unique<Interface>(state);
        };
        const auto listed = number == 1 ? Clock::now() + *vendor_after : Clock::time_point();
        backend.attach_device({prefix + std::to_string(number), 0xFFFF, 0x0035, number}, std::move(open), listed);
    }
}

// Holds until the next exact configuration write, which puts both values back to 0x07 and 0x00
// unless keep_format_on_write is set.
void SimKeyboardReader::set_status(std::uint8_t flags, std::uint8_t format) {
    std::lock_guard lock(state_->mutex);
    state_->flags = flags;
    state_->format = format;
}

void SimKeyboardReader::set_faults(Faults faults) {
    std::lock_guard lock(state_->mutex);
    state_->faults = faults;
}

std::vector<SimKeyboardReader::Event> SimKeyboardReader::events() const {
    std::lock_guard lock(state_->mutex);
    return state_->events;
}

std::vector<SimKeyboardReader::Event> SimKeyboardReader::reports() const {
    // Works on the copy from events(), so the recorded history keeps its openings. The mutex is
    // not recursive, so this method must not hold it while calling events().
    auto out = events();
    std::erase_if(out, [](const Event& e) { return e.what.starts_with("open"); });
    return out;
}

}  // namespace quorv::sim

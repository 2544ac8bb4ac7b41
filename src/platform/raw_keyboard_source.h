#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quorv {

// A keyboard device node as the source reports it: a number that grows with every node seen
// (a replug gives a new one), never reused while the source lives.
using KeyboardHandle = std::uint64_t;

struct KeyboardDevice {
    KeyboardHandle handle = 0;
    std::string name;  // "<devnode> VID_XXXX&PID_XXXX <product>" for USB keyboards
};

struct KeyboardArrival {
    KeyboardDevice device;
};
struct KeyboardRemoval {
    KeyboardHandle handle = 0;
};
// One key record: a Linux key code and its value (1 down, 2 repeat, 0 release).
struct KeyRecord {
    KeyboardHandle handle = 0;
    std::uint16_t code = 0;
    std::int32_t value = 0;
};
// The listener's own message, posted through the source from any thread.
struct ListenModeMessage {
    bool full = false;
};

using KeyboardMessage = std::variant<KeyboardArrival, KeyboardRemoval, KeyRecord, ListenModeMessage>;

// The keyboard reader listener's message loop: keyboards present at start, then arrivals,
// removals, key records and posted mode messages in the order they happen.
class RawKeyboardSource {
public:
    virtual ~RawKeyboardSource() = default;

    // Prepares the source; false with `error` set when it cannot run.
    virtual bool start(std::string& error) = 0;

    // The keyboards present when the source started, in list order.
    virtual std::vector<KeyboardDevice> present() = 0;

    // Waits for the next message; nothing once the source can deliver no more.
    virtual std::optional<KeyboardMessage> next() = 0;

    // Queues a mode message and wakes next(); callable from any thread.
    virtual void post(ListenModeMessage message) = 0;
};

}  // namespace quorv

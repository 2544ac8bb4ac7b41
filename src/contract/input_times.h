#pragma once

#include <QObject>

#include <cstdint>
#include <optional>

namespace quorv {

// When the desktop gave an input event, in its milliseconds, and the device that gave it: the
// times of two devices need not come from one clock.
struct InputTime {
    std::uint64_t ms = 0;
    const void* device = nullptr;

    friend bool operator==(const InputTime&, const InputTime&) = default;
};

// Installed on a window: notes the time of each key and button event the window takes, for what
// the window does while it delivers the event.
class InputTimes : public QObject {
public:
    // The time of the key or button event the window is delivering now; none outside one, and none
    // for an event that came without a time.
    std::optional<InputTime> delivering() const { return delivering_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<InputTime> delivering_;
};

}  // namespace quorv

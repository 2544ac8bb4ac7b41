pragma Singleton
import QtQuick

// The ticks the views raise to ask for a reaction (a popup, a download): one up each time, staying
// at the largest 32-bit value once there.
QtObject {
    function raised(tick: int): int { return tick < 2147483647 ? tick + 1 : tick }
}

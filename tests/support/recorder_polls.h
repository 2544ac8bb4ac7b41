#pragma once

// Proof that a recorder link's thread has gone once more round its loop: a check that something
// did not happen at the recorder (nothing erased, no question for a card) follows this, never a
// sleep.
#include "sim/usb/recorder_core.h"
#include "support/queued_work.h"
#include "usb/usb_frame.h"

#include <QTest>

#include <algorithm>
#include <cstddef>

namespace quorv::test {

// How often the link has read the recorder's register block: its poll of the last card, which an
// open recorder gets from no other frame while it is left alone.
inline std::size_t register_polls(const sim::RecorderCore& core) {
    const usb::UsbFrame poll = usb::read_frame(usb::kRegisterBlock, 16);
    const auto frames = core.frames();
    return static_cast<std::size_t>(std::count_if(frames.begin(), frames.end(), [&](const sim::Frame64& frame) {
        return std::equal(frame.begin(), frame.end(), poll.begin() + 1);
    }));
}

// Waits until the link has polled the recorder twice more and the window has run what was posted:
// the link takes its commands between two polls, so everything it was asked before the call has
// been carried out, and everything it read before has reached the window.
inline bool link_went_round(const sim::RecorderCore& core) {
    const std::size_t before = register_polls(core);
    return QTest::qWaitFor([&] { return register_polls(core) >= before + 2; }, 15000) && queued_work_done();
}

}  // namespace quorv::test

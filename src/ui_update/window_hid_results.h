#pragma once

#include "ui_update/window_poster.h"
#include "usb/hid_results.h"

#include <memory>

namespace quorv {

// The HID thread's results as closures on the UI thread, applied to the main window. The CDC
// results hand on to these what the two USB links share.
std::shared_ptr<usb::HidResults> window_hid_results(PostToUi post);

}  // namespace quorv

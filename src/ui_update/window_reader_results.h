#pragma once

#include "keyboard_rfid/reader_results.h"
#include "ui_update/window_poster.h"

#include <memory>

namespace quorv {

// The keyboard reader's results as closures on the UI thread, applied to the main window.
std::shared_ptr<keyboard_rfid::ReaderResults> window_reader_results(PostToUi post);

}  // namespace quorv

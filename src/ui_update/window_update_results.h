#pragma once

#include "ui_update/window_poster.h"
#include "update/update_results.h"

#include <memory>

namespace quorv {

// The update thread's results as closures on the UI thread, applied to UiUpdate, UiFirmware and
// the recorders' rows of the main window.
std::shared_ptr<update::UpdateResults> window_update_results(PostToUi post);

}  // namespace quorv

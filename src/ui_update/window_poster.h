#pragma once

#include "common/post_to_ui.h"

namespace quorv {

// The real poster: queues the closure onto the UI thread through a weak handle of the window; a
// closure for a window that is gone is dropped. False once the application is going down.
PostToUi ui_poster(AppWindow& window);

}  // namespace quorv

#pragma once

#include <memory>

namespace quorv {
class AppWindow;
}

namespace quorv::controller {

struct HandlerContext;

// Whether the window may close even though an update waits; shared by the close handlers.
using CloseAllowed = std::shared_ptr<bool>;

// The close request, the close-with-update popup's close without installing and the close that
// waited for a database import.
void register_close_handlers(const HandlerContext& context);

// A close request while a file dialog is open cancels the dialog, with any question it shows, and is
// asked again once it is gone.
// A close request while a database import runs waits for its result (AppWindow.close_waits_for_import),
// and is asked again once the result lets it. Every other close request of the main window first
// saves its geometry; the window then stays open only when no close was allowed yet, automatic
// updates are on and an update waits: the close-with-update popup opens instead.
void install_close_request_handler(AppWindow& window, CloseAllowed allowed);

// The close-with-update popup's close without installing: allows closing, saves the geometry
// again and hides the window, which ends the event loop.
void close_without_update(AppWindow& window, const CloseAllowed& allowed);

}  // namespace quorv::controller

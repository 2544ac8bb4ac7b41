#pragma once

#include <cstdint>

namespace quorv {

class AppWindow;

// The members of the main window's root item that the logic sets or raises. A member the
// window does not declare is logged and skipped.

void set_connected_count(AppWindow& window, int count);
void set_fetched_events_count(AppWindow& window, std::int32_t count);

// Raises a root callback without arguments (events_registered, show_import_db_done, ...).
void invoke_window_callback(AppWindow& window, const char* name);

struct WindowGeometry {
    bool maximized = false;
    std::uint32_t width = 0;
    std::uint32_t height = 0;  // physical pixels
};
WindowGeometry window_geometry(const AppWindow& window);

}  // namespace quorv

#pragma once

#include <cstdint>

namespace quorv {

class AppWindow;

struct WindowGeometry {
    bool maximized = false;
    std::uint32_t width = 0;
    std::uint32_t height = 0;  // physical pixels
};

// Whether the main window is maximised, and its size.
WindowGeometry window_geometry(const AppWindow& window);

}  // namespace quorv

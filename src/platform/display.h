#pragma once

// What kind of screen the GUI toolkit can use.
namespace quorv::platform {

// True when a GUI application can be created: a platform was chosen explicitly
// (QT_QPA_PLATFORM) or an X11 or Wayland display is named in the environment.
bool display_available();

// True when a GUI application exists and shows its windows to a user
// (not the offscreen or minimal platform).
bool display_interactive();

}  // namespace quorv::platform

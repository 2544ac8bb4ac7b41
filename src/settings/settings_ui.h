#pragma once

#include "settings/settings.h"

namespace quorv {

class AppWindow;
class SharedGlobals;

// settings.json joined to the settings view (UI thread).

// Puts the stored settings into UiSettings, sets the date format, fills the language list and
// applies the chosen language. Never writes the file.
void apply_settings_to_ui(const SharedGlobals& globals);

// The stored record with these fields replaced; the window fields, last_dirs, the last backup
// date and the report fields stay as read. Does not save.
Settings settings_with_ui_values(const SettingsViewValues& values);

// Stores whether the window is maximised and, when it is not, its size. A failure is logged.
void save_window_geometry(const AppWindow& window);

}  // namespace quorv

#pragma once

#include "settings/settings.h"

#include <cstdint>
#include <string>

namespace quorv {

class AppWindow;
class SharedGlobals;

// settings.json joined to the settings view (UI thread).

// Puts the stored settings into UiSettings, sets the date format, fills the language list and
// applies the chosen language. Never writes the file.
void apply_settings_to_ui(const SharedGlobals& globals);

// The values of the settings view that a save stores, in the record's terms.
struct SettingsViewValues {
    bool auto_update = true;
    std::string company_name;
    std::string company_addr;
    std::string company_addr2;
    std::string company_tin;
    std::int32_t identifier_type = 0;
    std::string company_logo;
    bool count_break = true;
    bool count_remote = true;
    std::int32_t break_time = 15;
    std::string work_time;
    std::string language;
    std::int32_t min_break_time = 11;
    std::int32_t max_break_warning = 120;
    std::int32_t name_order = 0;
    std::int32_t date_format = 0;
    bool backup_before_import = true;
    std::int32_t auto_backup_mode = 1;
};

// The stored record with these fields replaced; the window fields, last_dirs, the last backup
// date and the report fields stay as read. Does not save.
Settings settings_with_ui_values(const SettingsViewValues& values);

// Stores whether the window is maximised and, when it is not, its size. A failure is logged.
void save_window_geometry(const AppWindow& window);

}  // namespace quorv

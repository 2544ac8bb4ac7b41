#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quorv {

// The preferences the settings view edits and a save stores. The member initialisers, here and in
// `Settings`, are the values a field takes when its key is missing from settings.json.
struct SettingsViewValues {
    bool auto_update = true;
    std::string company_name;
    std::string company_addr;
    std::string company_addr2;
    std::string company_tin;
    std::int32_t identifier_type = 0;
    std::filesystem::path company_logo;
    bool count_break = true;
    bool count_remote = true;
    std::int32_t break_time = 15;
    std::string work_time = "8";
    std::string language;
    std::int32_t name_order = 0;
    std::int32_t date_format = 0;
    std::int32_t min_break_time = 11;
    std::int32_t max_break_warning = 120;
    bool backup_before_import = true;
    std::int32_t auto_backup_mode = 1;

    bool operator==(const SettingsViewValues&) const = default;
};

// Every user preference, as stored in settings.json: the view's values and what the program keeps
// besides (window, folders, last backup, report filters). `default_settings` also fills the
// language and the date format from the detected system language.
struct Settings : SettingsViewValues {
    bool window_maximized = false;
    std::uint32_t window_width = 0;
    std::uint32_t window_height = 0;
    std::map<std::string, std::string> last_dirs;
    std::string last_auto_backup_date;
    std::int32_t report_device_type = 512;
    std::int32_t report_start_year = 0;
    std::int32_t report_start_month = 0;
    std::int32_t report_start_day = 0;
    std::int32_t report_end_year = 0;
    std::int32_t report_end_month = 0;
    std::int32_t report_end_day = 0;
    std::vector<std::int64_t> report_selected_worker_ids;

    bool operator==(const Settings&) const = default;
};

// The record used when there is no usable settings.json: the detected system language (else
// "pl") and its date format (day first for pl, cs and sk, else year first).
Settings default_settings();
Settings default_settings_for(const std::optional<std::string>& detected_language);

}  // namespace quorv

/*
 * Moves settings between the stored record and the window. apply_settings_to_ui goes from the file
 * to the view, then settles which language to use. The other two start from a freshly loaded
 * record and replace part of it, so that values they do not handle survive the next save.
 * settings_with_ui_values leaves that save to its caller, while save_window_geometry does it
 * itself.
 */
#include "settings/settings_ui.h"

#include "common/log.h"
#include "common/utf8.h"
#include "contract/app_window.h"
#include "contract/qt_text.h"
#include "contract/shared_globals.h"
#include "db/date_texts.h"
#include "language/apply_language.h"
#include "language/language_files.h"
#include "platform/unicode_case.h"
#include "settings/settings_store.h"
#include "settings/window_geometry.h"

namespace quorv {
void apply_settings_to_ui(const SharedGlobals& globals) {
    const Settings s = load_settings();
    auto& ui = globals.get<UiSettings>();
    ui.set_auto_update(s.auto_update);
    ui.set_backup_before_import(s.backup_before_import);
    ui.set_auto_backup_mode(s.auto_backup_mode);
    ui.set_company_name(to_qstring(s.company_name));
    ui.set_company_addr(to_qstring(s.company_addr));
    ui.set_company_addr2(to_qstring(s.company_addr2));
    ui.set_company_tin(to_qstring(s.company_tin));
    ui.set_identifier_type(s.identifier_type);
    // A path's text need not be valid UTF-8, so it is converted before it becomes Qt text.
    ui.set_company_logo(to_qstring(to_valid_utf8(s.company_logo.string())));
    ui.set_count_break(s.count_break);
    ui.set_count_remote(s.count_remote);
    ui.set_break_time(s.break_time);
    ui.set_min_break_time(s.min_break_time);
    ui.set_max_break_warning(s.max_break_warning);
    ui.set_work_time(to_qstring(s.work_time));
    ui.set_name_order(s.name_order);
    ui.set_date_format(s.date_format);
    // Passed to db as well as to the view, so that both follow the same stored value.
    db::set_date_format(static_cast<std::uint32_t>(s.date_format));

    const auto languages = available_languages();
    QStringList names;
    for (const auto& language : languages) names << to_qstring(language.name);
    ui.set_language_names(names);

    // Lower-casing lets a stored "PL" match the code "pl". An empty language, as left by a file
    // without the key, falls back to detection.
    std::string wanted = platform::to_lower(s.language);
    if (wanted.empty()) wanted = detect_system_language().value_or("");
    // Stays 0 when no code matches, so the first listed language is then used.
    std::size_t index = 0;
    for (std::size_t i = 0; i < languages.size(); ++i) {
        if (languages[i].code == wanted) {
            index = i;
            break;
        }
    }
    // With an empty list there is no element 0 to read, hence the fixed code.
    const std::string code = languages.empty() ? "pl" : languages[index].code;
    apply_language(globals.get<UiTexts>(), code);
    ui.set_language_index(static_cast<int>(index));
}

Settings settings_with_ui_values(const SettingsViewValues& values) {
    Settings s = load_settings();
    // Assigning through the base reference replaces the SettingsViewValues part and leaves the
    // members declared in Settings itself untouched.
    static_cast<SettingsViewValues&>(s) = values;
    return s;
}

void save_window_geometry(const AppWindow& window) {
    Settings s = load_settings();
    const WindowGeometry geometry = window_geometry(window);
    s.window_maximized = geometry.maximized;
    // While maximised, the stored size stays that of the last normal window: after 1200 by 800,
    // maximising keeps those numbers and sets just the flag.
    if (!geometry.maximized) {
        s.window_width = geometry.width;
        s.window_height = geometry.height;
    }
    if (const auto error = save_settings(s)) log::error("Błąd zapisu rozmiaru okna: " + *error);
}

}  // namespace quorv

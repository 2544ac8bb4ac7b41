/*
 * Connects the settings view's save and language-change callbacks to the settings store, the
 * database worker and the shown texts. Both handlers gather the view's values into one
 * SettingsViewValues and store that. Saving first cleans the company texts and puts the cleaned
 * ones back in the view, then passes on the name order and the date format. The two share one list
 * of language codes read at registration, so a position keeps meaning the same code while they
 * live. Each holds the window weakly and returns once it is gone.
 */
#include "controller/settings_handlers.h"

#include "common/log.h"
#include "common/send_or_log.h"
#include "contract/app_window.h"
#include "contract/qt_text.h"
#include "contract/settings_global.h"
#include "contract/texts_global.h"
#include "controller/handler_context.h"
#include "db/date_texts.h"
#include "language/apply_language.h"
#include "language/language_files.h"
#include "settings/company_text_rules.h"
#include "settings/settings_store.h"
#include "settings/settings_ui.h"

#include <QPointer>

#include <memory>

namespace quorv::controller {
namespace {

std::string text(const QString& value) { return value.toStdString(); }

// The 18 values of the settings view, with the company texts and the language as given.
SettingsViewValues view_values(const UiSettings& ui, std::string language) {
    // The view holds the language as a list position, so the caller passes the code; the company
    // texts are read uncleaned, and the save handler cleans them afterwards.
    SettingsViewValues values;
    values.auto_update = ui.get_auto_update();
    values.company_name = text(ui.get_company_name());
    values.company_addr = text(ui.get_company_addr());
    values.company_addr2 = text(ui.get_company_addr2());
    values.company_tin = text(ui.get_company_tin());
    values.identifier_type = ui.get_identifier_type();
    values.company_logo = text(ui.get_company_logo());
    values.count_break = ui.get_count_break();
    values.count_remote = ui.get_count_remote();
    values.break_time = ui.get_break_time();
    values.work_time = text(ui.get_work_time());
    values.min_break_time = ui.get_min_break_time();
    values.max_break_warning = ui.get_max_break_warning();
    values.name_order = ui.get_name_order();
    values.date_format = ui.get_date_format();
    values.language = std::move(language);
    values.backup_before_import = ui.get_backup_before_import();
    values.auto_backup_mode = ui.get_auto_backup_mode();
    return values;
}

// A failed save is logged and not reported back, so the callers go on with their remaining steps.
void store(const SettingsViewValues& values) {
    if (auto error = save_settings(settings_with_ui_values(values))) log::error("Błąd zapisu ustawień: " + *error);
}

// Shows the cleaned text in the field when it differs from what the field holds.
void show_cleaned(UiSettings& ui, QString (UiSettings::*get)() const, void (UiSettings::*set)(const QString&),
                  const std::string& cleaned) {
    // The getter and setter come as member pointers, so that one function serves all four company
    // fields.
    const QString value = to_qstring(cleaned);
    if ((ui.*get)() != value) (ui.*set)(value);
}

}  // namespace

// With three codes, 2 gives the last one while 3 and -1 give "pl"; an empty list gives "pl" for
// every index.
std::string language_code_at(const std::vector<std::string>& codes, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= codes.size()) return "pl";
    return codes[static_cast<std::size_t>(index)];
}

void register_settings_handlers(const HandlerContext& context) {
    if (!context.window) return;
    UiSettings& settings = context.window->global<UiSettings>();
    const QPointer<AppWindow> window = context.window;
    // Owned by both handlers together, since they run after this function has returned.
    auto codes = std::make_shared<std::vector<std::string>>();
    for (const auto& language : available_languages()) codes->push_back(language.code);

    settings.on_save_settings([window, codes, db = context.db] {
        if (!window) return;
        UiSettings& ui = window->global<UiSettings>();
        SettingsViewValues values = view_values(ui, language_code_at(*codes, ui.get_language_index()));
        values.company_name = clean_company_name(values.company_name);
        values.company_addr = clean_company_address(values.company_addr);
        values.company_addr2 = clean_company_address(values.company_addr2);
        // The cleaning depends on the identifier type, so both are taken from the same reading of
        // the view.
        values.company_tin = clean_tax_identifier(values.company_tin, values.identifier_type);
        show_cleaned(ui, &UiSettings::get_company_name, &UiSettings::set_company_name, values.company_name);
        show_cleaned(ui, &UiSettings::get_company_addr, &UiSettings::set_company_addr, values.company_addr);
        show_cleaned(ui, &UiSettings::get_company_addr2, &UiSettings::set_company_addr2, values.company_addr2);
        show_cleaned(ui, &UiSettings::get_company_tin, &UiSettings::set_company_tin, values.company_tin);
        store(values);
        // The name order travels to the database worker as a command, whereas the date format is
        // set by a direct call; both happen even when the store has failed.
        send_or_log("SetNameOrder", db,
                    db::DbCommand{db::cmd::SetNameOrder{static_cast<std::uint32_t>(values.name_order)}});
        db::set_date_format(static_cast<std::uint32_t>(values.date_format));
    });

    settings.on_change_language([window, codes](int index) {
        if (!window) return;
        const std::string code = language_code_at(*codes, index);
        apply_language(window->global<UiTexts>(), code);
        UiSettings& ui = window->global<UiSettings>();
        // Keeps the index in step with the applied texts: the save handler takes its language code
        // from it.
        ui.set_language_index(index);
        store(view_values(ui, code));
    });
}

}  // namespace quorv::controller

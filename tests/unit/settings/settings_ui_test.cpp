/*
 * Checks how settings travel between the stored file, the view's globals and the file dialogs, and
 * how typed company texts are cleaned. Saved settings go through apply_settings_to_ui into
 * UiSettings, UiTexts and the date format kept by db; settings_with_ui_values goes the other way
 * and lays the view's values over the stored record. The dialog tests feed scripted answers to the
 * pickers, which take their start folder from last_dirs and store the chosen file's folder there.
 * The fixtures work on the settings file and folders supplied by UserFolders, so a test saves what
 * it needs before it applies or merges.
 */
#include "contract/shared_globals.h"
#include "db/date_texts.h"
#include "settings/company_text_rules.h"
#include "settings/file_pickers.h"
#include "settings/settings_store.h"
#include "settings/settings_ui.h"
#include "support/scripted_dialogs.h"
#include "support/user_folders.h"

#include <gtest/gtest.h>


namespace quorv {
namespace {

namespace fs = std::filesystem;

// Names and addresses are filtered first and cut to 48 kept characters afterwards: 50 semicolons
// followed by eight letters leave all eight. The allowed sets differ: a name keeps @, _ and + but
// loses the comma, an address keeps the comma and loses those three.
TEST(CompanyTexts, CleaningRules) {
    EXPECT_EQ(clean_company_name("ACME sp. z o.o.; Kraków!"), "ACME sp. z o.o. Kraków");
    EXPECT_EQ(clean_company_name("A-B/C & D_E+F \"G\" 'H' @(I)"), "A-B/C & D_E+F \"G\" 'H' @(I)");
    EXPECT_EQ(clean_company_name("a,b;c:d"), "abcd");
    EXPECT_EQ(clean_company_name(std::string(60, 'x')), std::string(48, 'x'));
    EXPECT_EQ(clean_company_name(std::string(50, ';').append("ŻółćŻółć")), "ŻółćŻółć");  // drops do not count
    EXPECT_EQ(clean_company_address("ul. Źródlana 5/7, 90-001 Łódź"), "ul. Źródlana 5/7, 90-001 Łódź");
    EXPECT_EQ(clean_company_address("lok. 3; @biuro_+!"), "lok. 3 biuro");
    EXPECT_EQ(clean_company_address(std::string(50, '-')), std::string(48, '-'));
    const std::string tin = "PL 123-456-78-901 ab";
    // Mode 1 keeps digits only and stops at ten, so the eleven digits 12345678901 lose the last
    // one. Mode 0 returns the text as it came.
    EXPECT_EQ(clean_tax_identifier(tin, 1), "1234567890");
    EXPECT_EQ(clean_tax_identifier(tin, 0), tin);
    std::string forty, thirty_two;
    // Each of these letters takes two bytes in UTF-8, so 40 letters are 80 bytes. A result of 32
    // letters, 64 bytes, shows that the limit counts characters and never splits one.
    for (int i = 0; i < 40; ++i) forty += "Ą";
    for (int i = 0; i < 32; ++i) thirty_two += "Ą";
    EXPECT_EQ(clean_tax_identifier(forty, 2), thirty_two);
}

using SettingsUi = test::UserFolders;

TEST_F(SettingsUi, StoredSettingsAndLanguageReachTheView) {
    write(lang_folder() / "pl.json", R"({"language_name": "Polski", "lbl_added_manually": "Dodane ręcznie"})");
    write(lang_folder() / "de.json", R"({"language_name": "Deutsch", "lbl_added_manually": "Manuell"})");
    write(lang_folder() / "sk.json", R"({"language_name": "Slovenčina", "lbl_added_manually": "Ručne"})");
    Settings settings;
    // Written in capitals although the file is sk.json: the match ignores case, and the stored
    // spelling has to survive applying.
    settings.language = "SK";
    settings.name_order = 1;
    settings.date_format = 2;
    settings.company_name = "Firma";
    settings.break_time = 20;
    settings.work_time = "7.5";
    settings.auto_backup_mode = 0;
    settings.min_break_time = 12;
    ASSERT_FALSE(save_settings(settings));
    std::ifstream before(settings_file());
    // Taken after the save and before applying, so the comparison at the end sees any write made
    // by apply_settings_to_ui.
    const std::string stored(std::istreambuf_iterator<char>(before), {});

    SharedGlobals globals;
    apply_settings_to_ui(globals);
    const auto& ui = globals.get<UiSettings>();
    EXPECT_EQ(ui.get_name_order(), 1);
    EXPECT_EQ(ui.get_date_format(), 2);
    EXPECT_EQ(db::date_format(), 2u);
    EXPECT_EQ(ui.get_company_name(), "Firma");
    EXPECT_EQ(ui.get_break_time(), 20);
    EXPECT_EQ(ui.get_work_time(), "7.5");
    EXPECT_EQ(ui.get_auto_backup_mode(), 0);
    EXPECT_EQ(ui.get_min_break_time(), 12);
    // The files were created in the order pl, de, sk but are listed alphabetically, which puts
    // Slovenčina at index 2.
    EXPECT_EQ(ui.get_language_names(), (QStringList{"Deutsch", "Polski", "Slovenčina"}));
    EXPECT_EQ(ui.get_language_index(), 2);
    EXPECT_EQ(globals.get<UiTexts>().get_lbl_added_manually(), "Ručne");
    // Applying never writes: the capitals stay until the next save.
    std::ifstream in(settings_file());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), stored);
    // The date format lives outside globals, so it would carry over into later tests in the same
    // process unless set back.
    db::set_date_format(0);
}

TEST_F(SettingsUi, UnknownLanguageShowsTheFirstAndNoFileIsCreated) {
    write(lang_folder() / "pl.json", R"({"language_name": "Polski"})");
    write(lang_folder() / "de.json", R"({"language_name": "Deutsch"})");
    Settings settings;
    // No fr.json exists, so the index falls to 0, which is Deutsch in the sorted list.
    settings.language = "fr";
    ASSERT_FALSE(save_settings(settings));
    SharedGlobals globals;
    apply_settings_to_ui(globals);
    EXPECT_EQ(globals.get<UiSettings>().get_language_index(), 0);

    fs::remove(settings_file());
    // The same globals are applied to again, now without a file: values must come from the default
    // record, and the missing file must not be created on the way.
    apply_settings_to_ui(globals);
    EXPECT_FALSE(fs::exists(settings_file()));
    EXPECT_TRUE(globals.get<UiSettings>().get_auto_update());  // the built-in default, not the global's
    EXPECT_EQ(globals.get<UiSettings>().get_break_time(), 15);
}

// Only the view's values are passed in, so the merge has to load the stored record itself. Window
// size, last_dirs, backup date and report year have no part in this view and would be lost if the
// merge began from defaults.
TEST_F(SettingsUi, ViewValuesReplaceOnlyTheirFields) {
    Settings stored;
    stored.window_width = 1500;
    stored.window_maximized = true;
    stored.last_dirs = {{"import_db", "/srv"}};
    stored.last_auto_backup_date = "2026-03-07";
    stored.report_start_year = 2026;
    stored.company_name = "Old";
    ASSERT_FALSE(save_settings(stored));

    SettingsViewValues values;
    values.company_name = "New";
    values.language = "de";
    values.name_order = 1;
    values.auto_backup_mode = 2;
    const Settings merged = settings_with_ui_values(values);
    EXPECT_EQ(merged.company_name, "New");
    EXPECT_EQ(merged.language, "de");
    EXPECT_EQ(merged.name_order, 1);
    EXPECT_EQ(merged.auto_backup_mode, 2);
    EXPECT_EQ(merged.window_width, 1500u);
    EXPECT_TRUE(merged.window_maximized);
    EXPECT_EQ(merged.last_dirs, stored.last_dirs);
    EXPECT_EQ(merged.last_auto_backup_date, "2026-03-07");
    EXPECT_EQ(merged.report_start_year, 2026);
}

// The member is built with the fixture, anew for each test, so scripted answers and recorded calls
// do not carry over.
struct FileDialogKeys : test::UserFolders {
    test::ScriptedDialogs::Installed dialogs;
};

TEST_F(FileDialogKeys, EachKeyStartsWhereItsLastFileWas) {
    const fs::path desktop = home() / "Desktop";
    const fs::path staff = home() / "staff";
    // The start folders must exist, since a missing one gives way to the next choice.
    fs::create_directories(desktop);
    fs::create_directories(staff);
    fs::create_directories(app_folder() / "Backups");
    // Used up one per dialog in call order, open and save alike; nullopt stands for a cancelled
    // dialog. Adding a pick below means adding an answer here and a start folder to expected.
    dialogs->answers = {staff / "list.csv", staff / "next.csv", std::nullopt,
                        fs::path("/out/employees.csv"), std::nullopt, fs::path("/root.db")};

    EXPECT_EQ(pick_open_file(dialog_filters("import_workers"), "import_workers"), staff / "list.csv");
    EXPECT_EQ(pick_open_file(dialog_filters("import_workers"), "import_workers"), staff / "next.csv");
    EXPECT_EQ(pick_open_file(dialog_filters("import_firmware"), "import_firmware"), std::nullopt);
    EXPECT_EQ(pick_save_file("employees.csv", dialog_filters("export_workers"), "csv", "export_workers"),
              fs::path("/out/employees.csv"));
    pick_open_file(dialog_filters("restore_backup"), "restore_backup");
    pick_open_file(dialog_filters("import_db"), "import_db");

    // The second pick starts in staff because the first file came from there. export_workers still
    // starts on the desktop, as each key remembers its own folder.
    const std::vector<std::optional<fs::path>> expected{desktop, staff, desktop, desktop, app_folder() / "Backups", desktop};
    EXPECT_EQ(dialogs->start_folders, expected);
    ASSERT_EQ(dialogs->saves.size(), 1u);
    EXPECT_EQ(dialogs->saves[0].default_name, "employees.csv");
    EXPECT_EQ(dialogs->saves[0].default_extension, "csv");
    const auto dirs = load_settings().last_dirs;
    EXPECT_EQ(dirs.at("import_workers"), staff.string());
    EXPECT_EQ(dirs.at("export_workers"), "/out");
    // The parent of /root.db is the root itself. Neither this folder nor /out is used as a start
    // folder again here.
    EXPECT_EQ(dirs.at("import_db"), "/");
    EXPECT_FALSE(dirs.contains("import_firmware"));  // cancelled
    EXPECT_FALSE(dirs.contains("restore_backup"));
}

// The choice falls from the remembered folder to the desktop and then to Documents; restore_backup
// tries Backups before the desktop.
TEST_F(FileDialogKeys, AFolderThatIsGoneGivesWayToTheDesktopThenToDocuments) {
    struct Case {
        const char* name;
        const char* key;
        bool remembered_exists;
        bool backups_exist;
        bool desktop_exists;
        fs::path expected;
    };
    const fs::path remembered = home() / "old";
    const fs::path desktop = home() / "Desktop";
    const fs::path backups = app_folder() / "Backups";
    const std::vector<Case> cases{
        {"remembered", "export_db", true, false, true, remembered},
        {"remembered gone", "export_db", false, false, true, desktop},
        {"remembered and Desktop gone", "export_db", false, false, false, home() / "Documents"},
        {"backup remembered gone", "restore_backup", false, true, true, backups},
        {"backups gone", "restore_backup", false, false, true, desktop},
    };
    for (const Case& c : cases) {
        // All three folders are removed before each case, so one left by the case before cannot
        // decide the result.
        for (const fs::path& folder : {remembered, desktop, backups}) fs::remove_all(folder);
        if (c.remembered_exists) fs::create_directories(remembered);
        if (c.backups_exist) fs::create_directories(backups);
        if (c.desktop_exists) fs::create_directories(desktop);
        // Stored even when the folder is absent: existence is tested when the folder is asked for,
        // not when it is remembered.
        remember_last_dir(c.key, remembered);
        EXPECT_EQ(last_dir_for(c.key), c.expected) << c.name;
    }
}

// Qt expects entries joined by two semicolons, with the patterns in parentheses separated by
// spaces. The entries keep their order.
TEST(FileDialogFilters, QtFilterText) {
    EXPECT_EQ(platform::qt_filter_text(dialog_filters("export_report")),
              "Arkusz kalkulacyjny Excel (*.xlsx);;Dokument PDF (*.pdf);;Plik CSV (*.csv)");
    EXPECT_EQ(platform::qt_filter_text(dialog_filters("import_logo")), "Obrazy (*.png *.jpg *.jpeg)");
}

}  // namespace
}  // namespace quorv

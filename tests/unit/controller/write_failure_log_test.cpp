// The log lines of files that cannot be written, through the real window and database worker: the
// report writers' own errors after the worker's lines, the workers file's error in the worker loop's
// line, the log copy's error. The popups tell the same failures in Polish.
#include "reports_window.h"

#include "contract/settings_global.h"
#include "controller/transfer_handlers.h"
#include "support/db_caught_up.h"
#include "support/scripted_dialogs.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace quorv::test {
namespace {

namespace fs = std::filesystem;

struct WriteFailureLog : ReportsWindow {
    ScriptedDialogs::Installed dialogs;

    void start_with_transfers() {
        ASSERT_NO_FATAL_FAILURE(start());
        write(app_folder() / "quorv.log", "08:00:00 [INFO] Start\n");
        context.log_file = app_folder() / "quorv.log";
        context.documents = home() / "Documents";
        controller::register_transfer_handlers(context);
    }
    QObject* failure_popup() {
        if (QObject* popup = open_popup("ReportFailedPopup")) return popup;
        return open_popup("ExportFailedPopup");
    }
    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const std::string& entry : log.entries())
            if (entry.rfind("[ERROR]", 0) == 0) out.push_back(entry);
        return out;
    }
    // Anna Nowak's report by the page's generate button.
    void generate_one() {
        choose({"Anna Nowak"});
        click(named("generate_report_button"));
    }
    // Anna Nowak's and Jan Kowalski's report in one file, of the report kind `kind`.
    void generate_combined(int kind) {
        reports().set_report_kind_index(kind);
        choose({"Anna Nowak", "Jan Kowalski"});
        ASSERT_TRUE(wait_until([&] { return named("combined_report_button") != nullptr; }));
        click(named("combined_report_button"));
    }
};

TEST_F(WriteFailureLog, EachFailedWriteLogsItsWritersError) {
    ASSERT_NO_FATAL_FAILURE(start_with_transfers());
    const fs::path blocked = home() / "blocked";  // a file where the folder should be: no one writes below it
    write(blocked, "x");
    const std::string loop = "[ERROR] Błąd obsługi komunikatu bazy danych — pomijam, wątek kontynuuje pracę: ";
    const std::string xlsx_error = "Error creating output xlsx file. Usually a permissions error.";
    const struct {
        const char* what;
        const char* file;
        std::function<void()> write_file;
        std::string logged;
    } cases[] = {
        {"one worker's CSV", "anna.csv", [&] { generate_one(); },
         "[ERROR] Błąd generowania pliku raportu dla Anna Nowak: Not a directory"},
        {"one worker's PDF", "anna.pdf", [&] { generate_one(); },
         "[ERROR] Błąd generowania pliku raportu dla Anna Nowak: Error writing PDF.: Not a directory"},
        {"one worker's XLSX", "anna.xlsx", [&] { generate_one(); },
         "[ERROR] Błąd generowania pliku raportu dla Anna Nowak: " + xlsx_error},
        {"combined PDF", "razem.pdf", [&] { generate_combined(0); },
         "[ERROR] Błąd generowania wspólnego raportu: Error writing PDF.: Not a directory"},
        {"combined detailed XLSX", "razem.xlsx", [&] { generate_combined(1); },
         "[ERROR] Błąd generowania wspólnego raportu: " + xlsx_error},
        {"summary workbook", "razem.xlsx", [&] { generate_combined(0); },
         "[ERROR] Błąd generowania zbiorczego xlsx: " + xlsx_error},
        {"workers file", "employees.csv", [&] { app->global<UiSettings>().invoke_export_workers(); },
         loop + "Not a directory"},
        {"log", "quorv.log", [&] { app->global<UiSettings>().invoke_export_logs(); },
         "[ERROR] Błąd kopiowania pliku logów: Not a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        dialogs->answers = {blocked / c.file};
        c.write_file();
        ASSERT_TRUE(wait_until([&] { return failure_popup() != nullptr && !errors().empty(); }));
        ASSERT_TRUE(db_caught_up(*app, db));  // for a line that would follow
        EXPECT_EQ(errors(), std::vector<std::string>{c.logged});
        key(Qt::Key_Escape);
        ASSERT_TRUE(wait_until([&] { return failure_popup() == nullptr; }));
    }
}

}  // namespace
}  // namespace quorv::test

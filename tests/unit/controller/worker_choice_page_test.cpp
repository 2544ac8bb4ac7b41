// The worker choice of the reports and events pages through a change on the settings page, in the
// real window against the real database worker: chosen with the page's popup, then a settings
// field changed and left, then the page again.
#include "worker_choice_window.h"

#include "settings/settings_store.h"
#include "support/read_file.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace quorv::test {
namespace {

// Jan Kowalski, then Ewa Lis, listed after Anna Maria Nowak-Łęcka, all three with a day of work on
// the same recorder in March 2025.
const std::string kWorkers =
    workers_with_a_day_each({{"Jan", "Kowalski"}, {"Anna Maria", "Nowak-Łęcka"}, {"Ewa", "Lis"}});

struct WorkerChoiceAfterSettings : WorkerChoiceWindow {
    void start() {
        WorkerChoiceWindow::start(kWorkers, 3);
        if (HasFatalFailure()) return;
        ASSERT_EQ(app->global<UiEvents>().get_worker_names().front(), "Anna Maria Nowak-Łęcka") << "the first in the list";
    }
    // Jan Kowalski's name in the name order shown now.
    QString jan() { return settings().get_name_order() == 1 ? "Kowalski Jan" : "Jan Kowalski"; }
    QString ewa() { return settings().get_name_order() == 1 ? "Lis Ewa" : "Ewa Lis"; }
    QQuickItem* edit_in(const char* frame) { return part_of(frame, "field"); }
    // Replaces the field's text by typing and leaves the field with Tab.
    void retype(QQuickItem* edit, const QString& text) {
        ASSERT_NE(edit, nullptr);
        click(edit);
        key(Qt::Key_A, Qt::ControlModifier);
        type(text);
        key(Qt::Key_Tab);
    }
};

// A change on the settings page, made and left as a user does.
struct SettingsChange {
    const char* what;
    std::function<void(WorkerChoiceAfterSettings&)> make;
};

TEST_F(WorkerChoiceAfterSettings, ASavedSettingKeepsTheChoiceOfBothPagesByTheWorkersIds) {
    start();
    const SettingsChange changes[] = {
        {"daily limit",
         [](WorkerChoiceAfterSettings& t) {
             t.open_tab("Czas pracy");
             t.retype(t.edit_in("work_time_field"), "9");
         }},
        {"break time",
         [](WorkerChoiceAfterSettings& t) {
             t.open_tab("Czas pracy");
             t.retype(t.edit_in("break_time_field"), "45");
         }},
        {"company name",
         [](WorkerChoiceAfterSettings& t) {
             t.open_tab("Raporty");
             t.retype(t.child_of("company_name_row", 1), "Firma");
         }},
        {"date format", [](WorkerChoiceAfterSettings& t) {
             t.open_tab("Wyświetlanie");
             t.pick("date_format_combo", "RRRR-MM-DD");
         }},
        {"name order", [](WorkerChoiceAfterSettings& t) {  // last: the names are in the new order from here
             t.open_tab("Wyświetlanie");
             t.pick("name_order_combo", "nazwisko + imię(imiona)");
         }},
    };
    for (const SettingsChange& change : changes) {
        for (const ChoicePage& page : {kReports, kEvents}) {
            const ChoicePage& other = other_page(page);
            for (const bool several : {false, true}) {
                SCOPED_TRACE(std::string(change.what) + " on " + page.nav + (several ? ", two workers" : ", one"));
                click(named(page.nav));
                const QStringList choice = several ? QStringList{jan(), ewa()} : QStringList{jan()};
                ASSERT_NO_FATAL_FAILURE(choose_in_popup(page.box, choice));
                const std::vector<std::int64_t> ids = load_settings().report_selected_worker_ids;
                ASSERT_EQ(ids.size(), several ? 2u : 1u);

                click(named("nav_settings"));
                ASSERT_EQ(app->get_current_page(), 5);
                ASSERT_NO_FATAL_FAILURE(change.make(*this));

                std::set<std::string> chosen{jan().toStdString()};
                if (several) chosen.insert(ewa().toStdString());
                const QString caption = several ? "Wybrano 2 pracowników ▼" : jan() + " ▼";
                click(named(page.nav));
                EXPECT_TRUE(shows(*this, page, caption, chosen)) << text_of(page.box).toStdString();
                EXPECT_EQ(load_settings().report_selected_worker_ids, ids);
                click(named(other.nav));
                EXPECT_TRUE(shows(*this, other, caption, chosen)) << "the pages share the choice";
            }
        }
    }
}

// The report that "Generuj raport" writes is the chosen worker's.
TEST_F(WorkerChoiceAfterSettings, AfterASavedSettingTheGenerateButtonWritesTheChosenWorkersReport) {
    start();
    click(named("nav_reports"));
    ASSERT_NO_FATAL_FAILURE(choose_in_popup("workers_field", {"Jan Kowalski"}));
    click(named("nav_settings"));
    open_tab("Czas pracy");
    retype(edit_in("work_time_field"), "9");
    click(named("nav_reports"));
    ASSERT_TRUE(shows(*this, kReports, "Jan Kowalski ▼", {"Jan Kowalski"}));
    const auto written = home() / "raport.csv";
    dialogs->answers = {written};
    click(named("generate_report_button"));
    ASSERT_TRUE(settings_wait([&] { return !read_file(written).empty(); }));
    const std::string report = read_file(written);
    EXPECT_NE(report.find("Jan Kowalski"), std::string::npos) << report;
    EXPECT_EQ(report.find("Nowak-Łęcka"), std::string::npos) << report;
}

}  // namespace
}  // namespace quorv::test

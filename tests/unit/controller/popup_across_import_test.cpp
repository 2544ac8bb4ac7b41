// A popup opened on the lists before a database import replaced the data and confirmed after it, in
// the real window with the real database worker: the change it asks for is refused in words, and
// the imported rows stay as the chosen file has them.
#include "controller/event_dialog_handlers.h"
#include "db/open_database.h"
#include "events_fixture.h"
#include "support/told_not_stored.h"

#include <QQuickItem>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace quorv::test {
namespace {

namespace fs = std::filesystem;

// Another company's file: other workers under the ids of the seed's, its free tag 00CC000003, and
// events under the seed's ids on 02-01-2025.
constexpr const char* kChosen = R"(
INSERT INTO workers(id, first_name, last_name, position, department) VALUES
  (1, 'Olga', 'Zając', '', ''), (2, 'Piotr', 'Wrona', '', ''), (3, 'Ewa', 'Lis', '', '');
INSERT INTO cards(token, worker_id) VALUES ('00AA000001', 2), ('00CC000003', NULL);
INSERT INTO devices(mac, alias, model_number, connection) VALUES ('AA:00:00:00:00:02', 'Biuro', 513, 2);
INSERT INTO events(id, card_id, worker_id, device_id, occurred_at, event_type, event_marker, event_source) VALUES
  (1, 1, 2, 1, '2025-01-02T09:00:00Z', 'RFID', 'Start', 'USB'),
  (5, 1, 2, NULL, '2025-01-02T11:30:00Z', 'RFID', 'Start', 'APP');
)";

const QString kReplaced =
    "Dane zmieniły się po imporcie bazy danych, więc nic nie zapisano. Sprawdź aktualne dane na liście i spróbuj "
    "ponownie, jeśli nadal tego chcesz.";

struct PopupCase {
    const char* what;
    const char* popup;  // its QML type
    QString told;       // the change the popup of the changes not stored names
};
void PrintTo(const PopupCase& c, std::ostream* out) { *out << c.what; }

struct PopupAcrossImport : EventsPageTest, ::testing::WithParamInterface<PopupCase> {
    void register_handlers(const controller::HandlerContext& handlers) override {
        EventsPageTest::register_handlers(handlers);
        controller::register_event_dialog_handlers(handlers);
    }
    fs::path chosen() const { return temp / "in" / "inna-firma.db"; }
    // Every row of the workers, tags and events, one a line.
    std::vector<std::string> rows_of(const fs::path& file) {
        std::vector<std::string> out;
        for (const char* sql : {"SELECT 'w' || id || first_name || last_name FROM workers ORDER BY id",
                                "SELECT 'c' || id || token || IFNULL(worker_id, '-') FROM cards ORDER BY id",
                                "SELECT 'e' || id || occurred_at || event_marker || event_source || IFNULL(worker_id, '-')"
                                " FROM events ORDER BY id"}) {
            const std::vector<std::string> rows = stored_column(sql, file);
            out.insert(out.end(), rows.begin(), rows.end());
        }
        return out;
    }
    void select_event(const std::string& id) {
        const auto& rows = events().get_events().rows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].id == id) return events().set_selected_event_index(static_cast<int>(i));
        FAIL() << "event " << id << " is not listed";
    }
    // Opens the case's popup on the lists of the seed.
    void open_the_popup(const std::string& what) {
        if (what == "assign") {
            click(named("nav_tags"));
            click(tag_cell("00CC000003"));
            click(named("assign_button"));
        } else {
            ASSERT_NO_FATAL_FAILURE(select_event("1"));
            click(named(what == "edit" ? "edit_button" : "add_button"));
        }
    }
    // Confirms it on the lists of the imported file, where the assign takes the file's first worker.
    void confirm(const std::string& what) {
        if (what == "assign") ViewsWindow::choose(chooser(), "Olga Zając");
        click(named("confirm_button"));
    }
};

TEST_P(PopupAcrossImport, IsRefusedInWordsAndTheImportedRowsStay) {
    const PopupCase& c = GetParam();
    {
        fs::create_directories(chosen().parent_path());
        auto conn = db::open_database(chosen());
        ASSERT_TRUE(conn.ok());
        ASSERT_TRUE(conn->exec(kChosen).ok());
    }
    const std::vector<std::string> imported = rows_of(chosen());
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(open_the_popup(c.what));
    ASSERT_TRUE(wait_until([&] { return !popups(c.popup).empty(); }));

    // The import, sent while the popup is open; it shows the chosen file's lists.
    const double read_before = tags().get_shown_tags_read();
    ASSERT_TRUE(db.send(db::cmd::ImportDb{chosen(), false}).ok());
    ASSERT_TRUE(wait_until([&] {
        return log.contains("Database import completed successfully") && tags().get_shown_tags_read() > read_before;
    }));
    ASSERT_EQ(popups(c.popup).size(), 1u) << "the popup is still open";

    ASSERT_NO_FATAL_FAILURE(confirm(c.what));
    ASSERT_TRUE(wait_until([&] { return popups(c.popup).empty() && !popups("ImportDbDonePopup").empty(); }));
    click(named("close_button"));
    ASSERT_TRUE(wait_until([&] { return !popups("ChangeNotStoredPopup").empty(); }));
    EXPECT_EQ(told_not_stored(popups("ChangeNotStoredPopup").front()), QStringList{c.told + "|" + kReplaced});
    ASSERT_TRUE(caught_up());
    EXPECT_EQ(rows_of(db_file()), imported);
    EXPECT_TRUE(log.contains("dane zmieniły się po imporcie bazy danych"));
}

INSTANTIATE_TEST_SUITE_P(
    Popups, PopupAcrossImport,
    ::testing::Values(PopupCase{"assign", "AssignTagPopup", "Przypisanie znacznika 00CC000003"},
                      PopupCase{"edit", "EditEventPopup", "Zmiana zdarzenia"},
                      PopupCase{"add", "AddEventPopup", "Dodanie zdarzenia Anna Nowak, 02-01-2025 08:00"}),
    [](const ::testing::TestParamInfo<PopupCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace quorv::test

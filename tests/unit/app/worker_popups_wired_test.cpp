// The edit and delete worker popups of the real program while a known tag is read at an attached
// recorder: the read selects the tag's worker in the table, and the open popup stays on its own.
#include "db/open_database.h"
#include "wired_recorders.h"

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace quorv::test {
namespace {

constexpr const char* kSeed =
    "INSERT INTO workers (first_name, last_name, position, department) VALUES "
    "('Anna', 'Nowak', 'Kadry', 'Biuro'), ('Jan', 'Kowalski', 'Magazyn', '');"
    "INSERT INTO cards (token, worker_id) VALUES ('00000000A1', 1), ('00000000B1', 2), ('00000000B2', 2);";

class WorkerPopupsWired : public WiredRecorders {
protected:
    void seed() {
        auto conn = db::open_database(app_folder() / "quorv.db");
        ASSERT_TRUE(conn.ok());
        ASSERT_TRUE(conn->exec(kSeed).ok());
    }
    UiWorkers& workers() { return window->global<UiWorkers>(); }
    // The full name of the selected row, or "" when none is selected.
    std::string selected_name() {
        const auto& rows = workers().get_visible_workers().rows();
        const int i = workers().get_selected_worker_index();
        return i >= 0 && i < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(i)].full_name : "";
    }
    // The four fields of the open worker popup, "|"-joined.
    QString popup_fields() {
        QStringList texts;
        for (const char* row : {"first_name_row", "last_name_row", "position_row", "department_row"}) {
            QQuickItem* r = driver.named(row);
            texts << (r ? qvariant_cast<QQuickItem*>(r->property("edit"))->property("text").toString() : "<none>");
        }
        return texts.join('|');
    }
    std::vector<std::string> shown_workers() {
        std::vector<std::string> out;
        for (const UiWorkerRow& r : workers().get_all_workers().rows())
            out.push_back(r.first_name + "|" + r.last_name + "|" + r.position + "|" + r.department);
        return out;
    }
    std::vector<std::string> stored_workers() const {
        auto db = db::Database::open(app_folder() / "quorv.db");
        if (!db) return {"no database"};
        auto statement = db->prepare("SELECT first_name || '|' || last_name || '|' || position || '|' || department "
                                     "FROM workers ORDER BY id");
        std::vector<std::string> out;
        while (statement) {
            const auto row = statement->step();
            if (!row || !*row) break;
            out.push_back(statement->text(0));
        }
        return out;
    }
};

TEST_F(WorkerPopupsWired, AKnownTagReadWhileAWorkerPopupIsOpenLeavesThePopupOnItsWorker) {
    ASSERT_NO_FATAL_FAILURE(seed());
    sim::RecorderCore& recorder = add_cdc(0x56, 0);
    start();
    window->navigate(static_cast<int>(Page::Workers));
    ASSERT_TRUE(recorders_listed());

    const struct {
        const char* button;
        std::uint8_t jan_card;  // the last byte of the tag read while the popup is open
        std::function<void()> confirm;
        std::vector<std::string> stored;
    } cases[] = {
        {"edit_button", 0xB1,
         [&] {
             QQuickItem* field = qvariant_cast<QQuickItem*>(driver.named("position_row")->property("edit"));
             driver.click(field);
             driver.key(Qt::Key_A, Qt::ControlModifier);
             driver.type("Kierownik");
             driver.click(driver.named("confirm_button"));
         },
         {"Anna|Nowak|Kierownik|Biuro", "Jan|Kowalski|Magazyn|"}},
        {"delete_button", 0xB2, [&] { driver.click(driver.named("confirm_button")); }, {"Jan|Kowalski|Magazyn|"}},
    };
    for (const auto& c : cases) {
        QQuickItem* anna = nullptr;
        ASSERT_TRUE(wait_for([&] { return (anna = driver.captioned("TableRowCell", "Anna Nowak")) != nullptr; }));
        driver.click(anna);
        ASSERT_EQ(selected_name(), "Anna Nowak") << c.button;
        driver.click(driver.named(c.button));
        ASSERT_TRUE(wait_for([&] { return driver.named("first_name_row") != nullptr; }, 2000)) << c.button;
        const QString shown = popup_fields();
        EXPECT_TRUE(shown.startsWith("Anna|Nowak|")) << shown.toStdString();

        recorder.set_last_card({0x00, 0x00, 0x00, 0x00, c.jan_card});
        ASSERT_TRUE(wait_for([&] { return selected_name() == "Jan Kowalski"; })) << c.button << ": the read selects Jan";
        wait_for([] { return false; }, 300);
        EXPECT_EQ(popup_fields(), shown) << c.button;

        c.confirm();
        // The file is read once the table shows the result (a reader during the write would lock it).
        EXPECT_TRUE(wait_for([&] { return shown_workers() == c.stored; })) << c.button;
        EXPECT_EQ(stored_workers(), c.stored) << c.button;
    }
}

}  // namespace
}  // namespace quorv::test

// The worker popups of the real program while a tag is read at an attached recorder or at the
// desktop reader: a known tag selects its worker in the table, and the open popup stays on its own;
// a new tag's question waits until the worker being typed in is added.
#include "db/open_database.h"
#include "reader_pipe.h"
#include "sim/keyboard/reader_script.h"
#include "support/log_capture.h"
#include "support/queued_work.h"
#include "support/recorder_polls.h"
#include "usb/usb_frame.h"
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
    // The open new-tag question, if any.
    QObject* open_question() const {
        for (QObject* o : driver.of_type("NewTagPopup"))
            if (o->property("opened").toBool()) return o;
        return nullptr;
    }
    std::vector<std::string> shown_workers() {
        std::vector<std::string> out;
        for (const UiWorkerRow& r : workers().get_all_workers().rows())
            out.push_back(r.first_name + "|" + r.last_name + "|" + r.position + "|" + r.department);
        return out;
    }
    std::vector<std::string> stored_workers() const {
        return stored_column("SELECT first_name || '|' || last_name || '|' || position || '|' || department "
                             "FROM workers ORDER BY id");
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
             QQuickItem* field = driver.part_of("position_row", "edit");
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
        ASSERT_TRUE(wait_for([&] { return driver.named("first_name_row") != nullptr; })) << c.button;
        const QString shown = popup_fields();
        EXPECT_TRUE(shown.startsWith("Anna|Nowak|")) << shown.toStdString();

        recorder.set_last_card({0x00, 0x00, 0x00, 0x00, c.jan_card});
        ASSERT_TRUE(wait_for([&] { return selected_name() == "Jan Kowalski"; })) << c.button << ": the read selects Jan";
        ASSERT_TRUE(queued_work_done());
        EXPECT_EQ(popup_fields(), shown) << c.button;

        c.confirm();
        // The file is read once the table shows the result (a reader during the write would lock it).
        EXPECT_TRUE(wait_for([&] { return shown_workers() == c.stored; })) << c.button;
        EXPECT_EQ(stored_workers(), c.stored) << c.button;
    }
}

// A new tag read while "Dodaj pracownika" is being typed into: the keys typed after the read go on
// into the form, Return adds the worker, and only then the question shows, one for each tag read,
// in the order read, each with its own tag.
TEST_F(WorkerPopupsWired, ANewTagReadWhileAWorkerIsTypedInIsAskedAboutOnceTheWorkerIsAdded) {
    ASSERT_NO_FATAL_FAILURE(seed());
    sim::RecorderCore& recorder = add_cdc(0x56, 0);
    ReaderPipe reader(home() / "keys");
    LogCapture log;
    start();
    window->navigate(static_cast<int>(Page::Workers));
    ASSERT_TRUE(recorders_listed());
    reader.write(std::string("arrive 3 ") + sim::reader_name + "\n");

    enum class Source { Recorder, Reader };
    struct Read {
        Source source;
        std::uint8_t card;  // the tag is "00000000" and this byte
    };
    const auto tag_of = [](std::uint8_t card) { return QString::asprintf("00000000%02X", card); };
    // The read has reached the window once the recorder's register is cleared and the link has gone
    // round once more, or once the reader's line is logged and the listener has reached a later line.
    int marks = 0;
    const auto read = [&](const Read& r) {
        if (r.source == Source::Reader) {
            const std::string tag = tag_of(r.card).toStdString();
            log.clear();
            const std::string mark = "mark " + std::to_string(++marks);
            reader.write(sim::typed_tag(3, tag) + mark + "\n");
            const std::string logged = "[INFO] Czytnik RFID (klawiatura) odczytał kartę: " + tag;
            ASSERT_TRUE(wait_for([&] { return log.contains(logged); }));
            ASSERT_TRUE(wait_for([&] { return log.contains("nieznany wiersz: " + mark); }));
            ASSERT_TRUE(queued_work_done());
        } else {
            recorder.set_last_card({0x00, 0x00, 0x00, 0x00, r.card});
            const std::vector<std::uint8_t> cleared(5, 0);
            ASSERT_TRUE(wait_for([&] { return recorder.registers(usb::kLastCardRegister, 5) == cleared; }));
            ASSERT_TRUE(link_went_round(recorder));
        }
    };
    const QString at_recorder = "Rejestrator K513W (MAC:24:0A:C4:12:34:56)";
    const QString at_reader = "Wykryto nowy RFID";
    const struct {
        const char* what;
        const char* first_name;
        const char* last_name;  // typed in two halves, the reads between them
        std::vector<Read> reads;
        std::vector<std::pair<QString, QString>> questions;  // tag, title
    } cases[] = {
        {"a tag at the recorder", "Ewa", "Lis", {{Source::Recorder, 0xC1}}, {{"00000000C1", at_recorder}}},
        {"a tag at the desk reader", "Olga", "Wrona", {{Source::Reader, 0xC2}}, {{"00000000C2", at_reader}}},
        {"two tags, one of them read twice", "Iga", "Sowa",
         {{Source::Recorder, 0xC3}, {Source::Reader, 0xC4}, {Source::Recorder, 0xC3}},
         {{"00000000C3", at_recorder}, {"00000000C4", at_reader}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        driver.click(driver.named("add_button"));
        ASSERT_TRUE(wait_for([&] { return driver.named("first_name_row") != nullptr; }));
        const auto edit = [&](const char* row) { return driver.part_of(row, "edit"); };
        driver.click(edit("first_name_row"));
        driver.type(c.first_name);
        driver.click(edit("last_name_row"));
        const QString last_name = c.last_name;
        driver.type(last_name.left(2));
        for (const Read& r : c.reads) ASSERT_NO_FATAL_FAILURE(read(r));
        EXPECT_EQ(open_question(), nullptr) << "the form is not covered while the user types";
        driver.type(last_name.mid(2));
        EXPECT_EQ(popup_fields(), QString(c.first_name) + "|" + last_name + "||");

        driver.key(Qt::Key_Return);
        const std::string worker = std::string(c.first_name) + "|" + c.last_name + "||";
        EXPECT_TRUE(wait_for([&] {
            const auto all = shown_workers();
            return std::find(all.begin(), all.end(), worker) != all.end();
        }));
        for (const auto& [tag, title] : c.questions) {
            ASSERT_TRUE(wait_for([&] { return open_question() != nullptr; })) << tag.toStdString();
            EXPECT_EQ(driver.item("tag_field")->property("text").toString(), tag);
            EXPECT_EQ(open_question()->property("title").toString(), title);
            driver.key(Qt::Key_Escape);
            ASSERT_TRUE(wait_for([&] {
                return open_question() == nullptr || text_named("tag_field") != tag;
            }));
        }
        ASSERT_TRUE(queued_work_done());
        EXPECT_EQ(open_question(), nullptr) << "one question for each tag";
    }
}

}  // namespace
}  // namespace quorv::test

// The questions of tags read at any moment, in the real program with a recorder behind a
// pseudo-terminal and the desk reader's script: while the user types into a field or answers a
// question, a tag's question waits for that to be done, then comes, once for each tag.
#include "db/open_database.h"
#include "reader_pipe.h"
#include "settings/settings_store.h"
#include "sim/keyboard/reader_script.h"
#include "support/log_capture.h"
#include "support/scripted_dialogs.h"
#include "usb/usb_frame.h"
#include "wired_recorders.h"

namespace quorv::test {
namespace {

constexpr const char* kSeed =
    "INSERT INTO workers (first_name, last_name, position, department) VALUES "
    "('Anna', 'Nowak', 'Kadry', 'Biuro'), ('Jan', 'Kowalski', 'Magazyn', '');"
    "INSERT INTO cards (token, worker_id) VALUES ('00000000A1', 1), ('00000000B1', 2);";

enum class Source { Recorder, Reader };

std::string tag_of(std::uint8_t card) { return QString::asprintf("00000000%02X", card).toStdString(); }

class TagQuestionsWired : public WiredRecorders {
protected:
    LogCapture log;
    std::unique_ptr<ReaderPipe> reader;
    sim::RecorderCore* recorder = nullptr;

    // The program over the seeded database, with the recorder and the desk reader, on `page`.
    void start_on(Page page) {
        {
            auto conn = db::open_database(app_folder() / "quorv.db");
            ASSERT_TRUE(conn.ok());
            ASSERT_TRUE(conn->exec(kSeed).ok());
        }
        recorder = &add_cdc(0x56, 0);
        reader = std::make_unique<ReaderPipe>(home() / "keys");
        start();
        window->navigate(static_cast<int>(page));
        ASSERT_TRUE(recorders_listed());
        reader->write(std::string("arrive 3 ") + sim::reader_name + "\n");
    }

    // The tag presented at `source`, once the recorder's register is cleared or the reader's
    // line is logged.
    void present(Source source, std::uint8_t card) {
        const std::string tag = tag_of(card);
        if (source == Source::Reader) {
            const std::string logged = "[INFO] Czytnik RFID (klawiatura) odczytał kartę: " + tag;
            const std::size_t before = log.count(logged);
            reader->write(sim::typed_tag(3, tag));
            ASSERT_TRUE(wait_for([&] { return log.count(logged) > before; }));
        } else {
            recorder->set_last_card({0x00, 0x00, 0x00, 0x00, card});
            const std::vector<std::uint8_t> cleared(5, 0);
            ASSERT_TRUE(wait_for([&] { return recorder->registers(usb::kLastCardRegister, 5) == cleared; }));
        }
    }
    // The tag read at `source`: returns once the window has taken the read in, which it has when a
    // known tag presented after it the same way is selected in the tags table.
    void read(Source source, std::uint8_t card) {
        ASSERT_NO_FATAL_FAILURE(present(source, card));
        const std::uint8_t known = selected_tag() == tag_of(0xA1) ? 0xB1 : 0xA1;
        ASSERT_NO_FATAL_FAILURE(present(source, known));
        ASSERT_TRUE(wait_for([&] { return selected_tag() == tag_of(known); })) << tag_of(known);
    }
    std::string selected_tag() {
        const auto& tags = window->global<UiTags>();
        const auto& rows = tags.get_visible_tags().rows();
        const int i = tags.get_selected_tag_index();
        return i >= 0 && i < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(i)].tag : "";
    }

    QObject* open_popup(const char* type) const {
        for (QObject* o : driver.of_type(type))
            if (o->property("opened").toBool()) return o;
        return nullptr;
    }
    QObject* question() const { return open_popup("NewTagPopup"); }
    std::string question_tag() const {
        return question() ? driver.named("tag_field")->property("text").toString().toStdString() : "<none>";
    }
    // Waits for the question about `tag` and leaves it with Escape (nothing stored) or Return.
    void answer_question(const std::string& tag, Qt::Key key) {
        ASSERT_TRUE(wait_for([&] { return question_tag() == tag; })) << tag << ", shown: " << question_tag();
        driver.key(key);
        ASSERT_TRUE(wait_for([&] { return question_tag() != tag; })) << tag;
    }
    QQuickItem* edit_of(const char* row) const { return qvariant_cast<QQuickItem*>(driver.named(row)->property("edit")); }

    // "tag|first name" of every stored tag, by tag.
    std::vector<std::string> stored_tags() const {
        return stored_column("SELECT c.token || '|' || IFNULL(w.first_name, '') FROM cards c "
                             "LEFT JOIN workers w ON w.id = c.worker_id ORDER BY c.token");
    }
    bool shows_tags(const std::vector<std::string>& tags) {
        return wait_for([&] {
            std::vector<std::string> shown;
            for (const UiTagRow& row : window->global<UiTags>().get_all_tags().rows()) shown.push_back(row.tag);
            std::sort(shown.begin(), shown.end());
            return shown == tags;
        });
    }
};

// The path from a tag's question to a new worker, with a second tag read while the worker is typed
// in: the form keeps the keys, Return adds the worker, the first question gives him its tag, and only
// then is the second tag asked about, once.
TEST_F(TagQuestionsWired, ATagReadWhileAWorkerIsAddedFromATagsQuestionWaitsForThatQuestion) {
    ASSERT_NO_FATAL_FAILURE(start_on(Page::Tags));
    ASSERT_NO_FATAL_FAILURE(present(Source::Recorder, 0xC5));
    ASSERT_TRUE(wait_for([&] { return question_tag() == tag_of(0xC5); }));
    driver.click(driver.named("assign_box"));
    driver.key(Qt::Key_Tab);  // onto the worker box
    driver.key(Qt::Key_Down);
    driver.key(Qt::Key_Return);  // "— dodaj nowego —"
    ASSERT_TRUE(wait_for([&] { return open_popup("AddWorkerPopup") != nullptr; }));

    driver.click(edit_of("first_name_row"));
    driver.type("E");
    ASSERT_NO_FATAL_FAILURE(read(Source::Reader, 0xC6));
    driver.type("wa");
    driver.click(edit_of("last_name_row"));
    driver.type("Lis");
    EXPECT_EQ(edit_of("first_name_row")->property("text").toString().toStdString(), "Ewa") << "the form kept the keys";
    EXPECT_EQ(question_tag(), tag_of(0xC5)) << "the first question stays under the form";
    EXPECT_EQ(driver.of_type("NewTagPopup").size(), 1u);

    driver.key(Qt::Key_Return);
    ASSERT_TRUE(wait_for([&] { return open_popup("AddWorkerPopup") == nullptr; }));
    QQuickItem* chooser = qvariant_cast<QQuickItem*>(driver.named("worker_row")->property("chooser"));
    ASSERT_TRUE(wait_for([&] { return chooser->property("displayText").toString() == "Ewa Lis"; }));
    EXPECT_TRUE(driver.named("assign_box")->property("checked").toBool());
    EXPECT_EQ(question_tag(), tag_of(0xC5));
    driver.click(driver.named("confirm_button"));
    ASSERT_NO_FATAL_FAILURE(answer_question(tag_of(0xC6), Qt::Key_Return));  // stored without a worker

    ASSERT_TRUE(shows_tags({tag_of(0xA1), tag_of(0xB1), tag_of(0xC5), tag_of(0xC6)}));
    EXPECT_EQ(stored_tags(), (std::vector<std::string>{"00000000A1|Anna", "00000000B1|Jan", "00000000C5|Ewa",
                                                       "00000000C6|"}));
    // A form opened and closed later brings back no question about a tag asked about already.
    window->navigate(static_cast<int>(Page::Workers));
    driver.click(driver.named("add_button"));
    ASSERT_TRUE(wait_for([&] { return open_popup("AddWorkerPopup") != nullptr; }));
    driver.key(Qt::Key_Escape);
    ASSERT_TRUE(wait_for([&] { return open_popup("AddWorkerPopup") == nullptr; }));
    ASSERT_NO_FATAL_FAILURE(read(Source::Recorder, 0xA1));
    EXPECT_EQ(question(), nullptr);
}

// A page's own field: while it holds the keys a tag's question waits, also when the keys go on to
// the next field; once they leave the fields (by the keyboard, another tab, another page) it comes.
TEST_F(TagQuestionsWired, ATagReadWhileASettingsFieldIsTypedIntoWaitsUntilTheKeysLeaveTheFields) {
    ASSERT_NO_FATAL_FAILURE(start_on(Page::Settings));
    const auto tab = [&](const QString& caption) -> QQuickItem* {
        auto found = driver.all([&](QObject* o) { return o->inherits("QQuickTabButton") && o->property("text") == caption; });
        return found.empty() ? nullptr : qobject_cast<QQuickItem*>(found.front());
    };
    const struct {
        const char* what;
        Source source;
        std::uint8_t card;
        std::function<void()> leave;
    } cases[] = {
        {"Shift+Tab out of the fields", Source::Recorder, 0xD1,
         [&] {
             driver.key(Qt::Key_Backtab, Qt::ShiftModifier);
             driver.key(Qt::Key_Backtab, Qt::ShiftModifier);
         }},
        {"another tab", Source::Reader, 0xD2, [&] { driver.click(tab("System")); }},
        {"another page", Source::Recorder, 0xD3, [&] { driver.click(driver.named("nav_workers")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        window->navigate(static_cast<int>(Page::Settings));
        driver.click(tab("Raporty"));
        QQuickItem* name = driver.named("company_name_row")->childItems().at(1);
        driver.click(name);
        driver.key(Qt::Key_A, Qt::ControlModifier);
        driver.type("Piekarn");
        ASSERT_NO_FATAL_FAILURE(read(c.source, c.card));
        EXPECT_EQ(question(), nullptr) << "the field keeps the keys";
        driver.type("ia Kłos");
        EXPECT_EQ(name->property("text").toString().toStdString(), "Piekarnia Kłos");
        EXPECT_EQ(load_settings().company_name, "Piekarnia Kłos");

        driver.key(Qt::Key_Tab);  // on to "Adres"
        ASSERT_NO_FATAL_FAILURE(read(c.source, 0xA1));
        EXPECT_EQ(question(), nullptr) << "the next field of the page holds the keys too";
        c.leave();
        ASSERT_NO_FATAL_FAILURE(answer_question(tag_of(c.card), Qt::Key_Escape));
        EXPECT_EQ(question(), nullptr) << "one question for the tag";
    }
    EXPECT_EQ(load_settings().company_name, "Piekarnia Kłos");

    // The page left takes no more keys: they do not go on into its hidden field.
    window->navigate(static_cast<int>(Page::Settings));
    driver.click(driver.named("company_addr_row")->childItems().at(1));
    driver.type("ul. Długa 5");
    driver.click(driver.named("nav_workers"));
    driver.type("X");
    EXPECT_EQ(load_settings().company_addr, "ul. Długa 5");
}

// A question the user asked for and is answering: a tag read meanwhile leaves it as it is, with its
// tick, and is asked about once it is answered.
TEST_F(TagQuestionsWired, ATagReadWhileTheDatabaseExportIsAskedForWaitsForTheAnswer) {
    ScriptedDialogs::Installed dialogs;
    const auto exported = home() / "kopia.db";
    dialogs->answers = {exported};
    ASSERT_NO_FATAL_FAILURE(start_on(Page::Settings));
    driver.click(driver.named("export_db_button"));
    ASSERT_TRUE(wait_for([&] { return open_popup("ExportDbPopup") != nullptr; }));
    driver.click(driver.named("anonymise_box"));
    ASSERT_TRUE(driver.named("anonymise_box")->property("checked").toBool());

    ASSERT_NO_FATAL_FAILURE(read(Source::Recorder, 0xE1));
    driver.key(Qt::Key_Escape);  // the export question keeps Escape to itself
    ASSERT_NO_FATAL_FAILURE(read(Source::Reader, 0xE1));
    EXPECT_EQ(question(), nullptr);
    ASSERT_NE(open_popup("ExportDbPopup"), nullptr) << "the question asked for stays";
    EXPECT_TRUE(driver.named("anonymise_box")->property("checked").toBool()) << "with its tick";

    driver.click(driver.named("confirm_button"));
    ASSERT_NO_FATAL_FAILURE(answer_question(tag_of(0xE1), Qt::Key_Escape));
    EXPECT_EQ(question(), nullptr) << "one question for the tag read twice";
    ASSERT_EQ(dialogs->saves.size(), 1u);
    EXPECT_EQ(dialogs->saves[0].default_name, "QUORV_anonymous.db");
    ASSERT_TRUE(wait_for([&] { return std::filesystem::exists(exported); }));
    auto copy = db::Database::open(exported);
    ASSERT_TRUE(copy);
    auto names = copy->prepare("SELECT first_name FROM workers ORDER BY id");
    ASSERT_TRUE(names);
    const auto row = names->step();
    ASSERT_TRUE(row && *row);
    EXPECT_EQ(names->text(0), "1") << "the copy is anonymised";
}

}  // namespace
}  // namespace quorv::test

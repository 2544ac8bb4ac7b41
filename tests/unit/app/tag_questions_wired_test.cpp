// The questions of tags read at any moment, in the real program with a recorder behind a
// pseudo-terminal and the desk reader's script: while the user types into a field or answers a
// question, a tag's question waits for that to be done, then comes, once for each tag; a field the
// focus only rests in holds nothing back.
#include "contract/field_typing.h"
#include "db/open_database.h"
#include "reader_pipe.h"
#include "settings/settings_store.h"
#include "sim/keyboard/reader_script.h"
#include "support/log_capture.h"
#include "support/scripted_dialogs.h"
#include "usb/usb_frame.h"
#include "wired_recorders.h"

#include <QWindow>

#include <chrono>

namespace quorv::test {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr const char* kSeed =
    "INSERT INTO workers (first_name, last_name, position, department) VALUES "
    "('Anna', 'Nowak', 'Kadry', 'Biuro'), ('Jan', 'Kowalski', 'Magazyn', '');"
    "INSERT INTO cards (token, worker_id) VALUES ('00000000A1', 1), ('00000000B1', 2);";

enum class Source { Recorder, Reader };

// The user typing `text` into the field that has the keys, a key every 200 ms, then End keys once
// the text is out.
class Typist {
public:
    Typist(const QuickDriver& driver, QString text) : driver_(driver), text_(std::move(text)) {}

    void key() {
        last_key_ = Clock::now();  // taken before the key, which the window counts later
        if (next_ < text_.size())
            driver_.type(text_.mid(next_++, 1));
        else
            driver_.key(Qt::Key_End);
    }
    // The next key, once its time has come.
    void go_on() {
        if (Clock::now() - last_key_ >= milliseconds(200)) key();
    }
    // The rest of the text at once.
    void finish() {
        while (next_ < text_.size()) key();
    }
    Clock::duration since_last_key() const { return Clock::now() - last_key_; }

private:
    const QuickDriver& driver_;
    QString text_;
    qsizetype next_ = 0;
    Clock::time_point last_key_{};
};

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
    // line is logged; the typist, where given, goes on typing meanwhile.
    void present(Source source, std::uint8_t card, Typist* typist = nullptr) {
        const std::string tag = tag_of(card);
        const auto until = [typist](const std::function<bool()>& done) {
            return wait_for([&] {
                if (typist) typist->go_on();
                return done();
            });
        };
        if (source == Source::Reader) {
            const std::string logged = "[INFO] Czytnik RFID (klawiatura) odczytał kartę: " + tag;
            const std::size_t before = log.count(logged);
            reader->write(sim::typed_tag(3, tag));
            ASSERT_TRUE(until([&] { return log.count(logged) > before; }));
        } else {
            recorder->set_last_card({0x00, 0x00, 0x00, 0x00, card});
            const std::vector<std::uint8_t> cleared(5, 0);
            ASSERT_TRUE(until([&] { return recorder->registers(usb::kLastCardRegister, 5) == cleared; }));
        }
    }
    // The tag read at `source`: returns once the window has taken the read in.
    void read(Source source, std::uint8_t card, Typist* typist = nullptr) {
        ASSERT_NO_FATAL_FAILURE(present(source, card, typist));
        ASSERT_NO_FATAL_FAILURE(taken_in(source, typist));
    }
    // Returns once the window has taken in all that came before, keys and reads: a known tag
    // presented now at `source` is selected in the tags table.
    void taken_in(Source source, Typist* typist = nullptr) {
        const std::uint8_t known = selected_tag() == tag_of(0xA1) ? 0xB1 : 0xA1;
        ASSERT_NO_FATAL_FAILURE(present(source, known, typist));
        ASSERT_TRUE(wait_for([&] {
            if (typist) typist->go_on();
            return selected_tag() == tag_of(known);
        })) << tag_of(known);
    }
    QObject* question() const { return open_popup("NewTagPopup"); }
    std::string question_tag() const {
        return question() ? text_named("tag_field").toStdString() : "<none>";
    }
    // Waits for the question about `tag` and leaves it with Escape (nothing stored) or Return.
    void answer_question(const std::string& tag, Qt::Key key) {
        ASSERT_TRUE(wait_for([&] { return question_tag() == tag; })) << tag << ", shown: " << question_tag();
        driver.key(key);
        ASSERT_TRUE(wait_for([&] { return question_tag() != tag; })) << tag;
    }
    QQuickItem* edit_of(const char* row) const { return driver.part_of(row, "edit"); }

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
    QQuickItem* chooser = driver.part_of("worker_row", "chooser");
    ASSERT_TRUE(wait_for([&] { return chooser->property("displayText").toString() == "Ewa Lis"; }));
    EXPECT_TRUE(driver.item("assign_box")->property("checked").toBool());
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

// A page's own field: while the user types into it a tag's question waits, also when the keys go
// on to the next field; once they leave the fields (by the keyboard, another tab, another page) it
// comes at once, before the typing would have ended.
TEST_F(TagQuestionsWired, ATagReadWhileASettingsFieldIsTypedIntoComesOnceTheKeysLeaveTheFields) {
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
        QQuickItem* name = driver.child_of("company_name_row", 1);
        driver.click(name);
        driver.key(Qt::Key_A, Qt::ControlModifier);
        Typist typist(driver, "Piekarnia Kłos");
        ASSERT_NO_FATAL_FAILURE(read(c.source, c.card, &typist));
        EXPECT_EQ(question(), nullptr) << "the field keeps the keys while they come";
        typist.finish();
        EXPECT_EQ(question(), nullptr);
        EXPECT_EQ(name->property("text").toString().toStdString(), "Piekarnia Kłos");
        EXPECT_EQ(load_settings().company_name, "Piekarnia Kłos");

        const auto last_key = Clock::now();
        driver.key(Qt::Key_Tab);  // on to "Adres"
        // Not yet once the window has taken in the keys and a read after them, nor for a while later.
        ASSERT_NO_FATAL_FAILURE(taken_in(c.source));
        bool held = true;
        ASSERT_TRUE(wait_for([&] {
            held = held && question() == nullptr;
            return Clock::now() - last_key >= typing_pause / 6;
        }));
        EXPECT_TRUE(held) << "the next field of the page holds the keys too";
        ASSERT_LT(Clock::now() - last_key, typing_pause) << "checked within the typing's wait";
        c.leave();
        ASSERT_TRUE(wait_for([&] { return question_tag() == tag_of(c.card); })) << question_tag();
        EXPECT_LT(Clock::now() - last_key, typing_pause) << "at once, not once the typing ended";
        ASSERT_NO_FATAL_FAILURE(answer_question(tag_of(c.card), Qt::Key_Escape));
        EXPECT_EQ(question(), nullptr) << "one question for the tag";
    }
    EXPECT_EQ(load_settings().company_name, "Piekarnia Kłos");

    // The page left takes no more keys: they do not go on into its hidden field.
    window->navigate(static_cast<int>(Page::Settings));
    driver.click(driver.child_of("company_addr_row", 1));
    driver.type("ul. Długa 5");
    driver.click(driver.named("nav_workers"));
    driver.type("X");
    EXPECT_EQ(load_settings().company_addr, "ul. Długa 5");
}

// The workers' filter typed into key by key while a new card is read: the question waits while the
// keys come, each one starting the wait anew, and comes within a few seconds of the last one, not
// before typing_pause, with every key in the filter.
TEST_F(TagQuestionsWired, ATagReadWhileTheWorkersFilterIsTypedIntoIsAskedAboutOnceTheKeysStop) {
    ASSERT_NO_FATAL_FAILURE(start_on(Page::Workers));
    QQuickItem* filter = driver.named("filter_field");
    driver.click(filter);
    Typist typist(driver, "Kowalski");
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(wait_for([&] { return typist.since_last_key() >= milliseconds(200); }));
        typist.key();
    }
    ASSERT_EQ(filter->property("text").toString().toStdString(), "Kow");
    ASSERT_NO_FATAL_FAILURE(read(Source::Recorder, 0xC1, &typist));

    // Longer than typing_pause after the read: only a wait each key starts anew holds it so long.
    const auto read_in = Clock::now();
    bool held = true;
    ASSERT_TRUE(wait_for([&] {
        held = held && question() == nullptr;
        typist.go_on();
        return Clock::now() - read_in > typing_pause + milliseconds(200);
    }));
    EXPECT_TRUE(held) << "the question waits while the keys come";

    const Clock::duration since_last_key = typist.since_last_key();
    ASSERT_TRUE(wait_for([&] { return question() != nullptr; }, 8000)) << "a few seconds after the last key";
    EXPECT_GE(typist.since_last_key(), typing_pause) << "not before the keys have stopped for long";
    EXPECT_LT(since_last_key, typing_pause);
    EXPECT_EQ(filter->property("text").toString().toStdString(), "Kowalski") << "every key went to the filter";
    ASSERT_NO_FATAL_FAILURE(answer_question(tag_of(0xC1), Qt::Key_Escape));
    EXPECT_EQ(question(), nullptr) << "one question for the tag";
    EXPECT_EQ(filter->property("text").toString().toStdString(), "Kowalski") << "the question took no keys";
}

// A field nobody types into holds nothing back: a tag read while the focus rests in the workers'
// filter is asked about at once, whatever happened to the field before; so is one read while the
// window has no focus.
TEST_F(TagQuestionsWired, ATagReadWhileTheFocusRestsInAFieldIsAskedAboutAtOnce) {
    ASSERT_NO_FATAL_FAILURE(start_on(Page::Workers));
    auto& workers = window->global<UiWorkers>();
    // Another window takes the keys, and gives them back.
    QWindow* main = window->window();
    QWindow other;
    other.resize(100, 100);
    const auto deactivate = [&] {
        other.show();
        other.requestActivate();
        ASSERT_TRUE(wait_for([&] { return other.isActive() && !main->isActive(); }));
    };
    const auto activate = [&] {
        other.hide();
        main->requestActivate();
        ASSERT_TRUE(wait_for([&] { return main->isActive(); }));
    };
    const struct {
        const char* what;
        Source source;
        std::uint8_t card;
        std::function<void(QQuickItem*)> before;
        std::function<void()> after_read;
    } cases[] = {
        {"clicked into", Source::Recorder, 0xC2, [&](QQuickItem* filter) { driver.click(filter); }, {}},
        {"its text set by the program", Source::Reader, 0xC3,
         [&](QQuickItem* filter) {
             driver.click(filter);
             workers.set_workers_filter("Kow");
         },
         {}},
        {"typed into, left and clicked into again", Source::Recorder, 0xC4,
         [&](QQuickItem* filter) {
             driver.click(filter);
             driver.type("Kow");
             driver.key(Qt::Key_Tab);
             ASSERT_TRUE(wait_for([&] { return !filter->hasActiveFocus(); }));
             driver.click(filter);
         },
         {}},
        {"typed into, the window left and come back to", Source::Reader, 0xC5,
         [&](QQuickItem* filter) {
             driver.click(filter);
             driver.type("Kow");
             ASSERT_NO_FATAL_FAILURE(deactivate());
             ASSERT_NO_FATAL_FAILURE(activate());
             ASSERT_TRUE(wait_for([&] { return filter->hasActiveFocus(); }));
         },
         {}},
        {"typed into, then the window left", Source::Recorder, 0xC6,
         [&](QQuickItem* filter) {
             driver.click(filter);
             driver.type("Kow");
             ASSERT_NO_FATAL_FAILURE(deactivate());
         },
         activate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        workers.set_workers_filter("");
        QQuickItem* filter = driver.named("filter_field");
        ASSERT_NO_FATAL_FAILURE(c.before(filter));
        ASSERT_NO_FATAL_FAILURE(read(c.source, c.card));
        EXPECT_EQ(question_tag(), tag_of(c.card)) << "asked before the next read is taken in";
        if (c.after_read) {
            ASSERT_NO_FATAL_FAILURE(c.after_read());
        }
        ASSERT_NO_FATAL_FAILURE(answer_question(tag_of(c.card), Qt::Key_Escape));
    }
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
    ASSERT_TRUE(driver.item("anonymise_box")->property("checked").toBool());

    ASSERT_NO_FATAL_FAILURE(read(Source::Recorder, 0xE1));
    driver.key(Qt::Key_Escape);  // the export question keeps Escape to itself
    ASSERT_NO_FATAL_FAILURE(read(Source::Reader, 0xE1));
    EXPECT_EQ(question(), nullptr);
    ASSERT_NE(open_popup("ExportDbPopup"), nullptr) << "the question asked for stays";
    EXPECT_TRUE(driver.item("anonymise_box")->property("checked").toBool()) << "with its tick";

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

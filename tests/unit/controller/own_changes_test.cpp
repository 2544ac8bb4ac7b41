// The user's own change whose answer has not come yet (held back, as on a large file or a busy
// machine) is never taken for another program's: a press that repeats it does nothing more, and a
// different change after it, or a popup opened before its answer, acts on the state the first
// leaves, and a worker's popup shows him so. Another program's change between the two is still
// refused and told.
#include "support/db_caught_up.h"
#include "support/held_results.h"
#include "support/told_not_stored.h"
#include "views_window.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <algorithm>
#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace quorv {
namespace {

using test::wait_until;

// Jan has one tag, Zofia none; one tag is free.
const char* const kSeed =
    "INSERT INTO workers(id, first_name, last_name, position, department) VALUES "
    "(1, 'Jan', 'Kowalski', '', ''), (2, 'Zofia', 'Wiśniewska', '', '');"
    "INSERT INTO cards(token, worker_id) VALUES ('0012AB34CD', 1), ('00000000F1', NULL);";

struct OwnChangesTest;
using Step = std::function<void(OwnChangesTest&)>;

struct OwnChange {
    const char* what;
    std::vector<Step> presses;  // each sent while the answers of those before it are held back
    std::vector<std::string> tags_after;     // stored, as "token|first name"
    std::vector<std::string> workers_after;  // stored first names
    QStringList told;                        // the change not stored, as told; empty when none is

    friend void PrintTo(const OwnChange& c, std::ostream* out) { *out << c.what; }
};

struct OwnChangesTest : test::ViewsWindow, ::testing::WithParamInterface<OwnChange> {
    test::HeldResults results;
    int interval_before = QGuiApplication::styleHints()->mouseDoubleClickInterval();

    void SetUp() override {
        test::ViewsWindow::SetUp();
        wrap_db_results = [this](PostToUi post) { return results.wrap(std::move(post)); };
        // Presses on one button here are deliberate, not a double click.
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(1);
    }

    void TearDown() override {
        results.release();
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(interval_before);
        test::ViewsWindow::TearDown();
    }

    void on_tag(const char* tag) {
        click(named("nav_tags"));
        click(tag_cell(tag));
    }
    void press(const char* button) {
        ASSERT_TRUE(wait_until([&] { return item(button)->isEnabled(); })) << button;
        click(named(button));
    }
    // The stored workers' first names, each with his position and his department where he has them.
    std::vector<std::string> stored_workers() {
        return stored_column("SELECT first_name || IIF(position <> '', '|' || position, '') || "
                             "IIF(department <> '', '/' || department, '') FROM workers ORDER BY id");
    }
    // The four fields of the open worker popup, "|"-joined.
    std::string popup_fields() {
        QStringList texts;
        for (const char* row : {"first_name_row", "last_name_row", "position_row", "department_row"}) {
            QQuickItem* field = row_field(row);
            texts << (field ? field->property("text").toString() : "<none>");
        }
        return texts.join('|').toStdString();
    }
    // Hands on the answers held back one by one, each run on the window, until `come` holds.
    void pass_until(const std::function<bool()>& come) {
        for (int i = 0; i < 50 && !come(); ++i) {
            ASSERT_TRUE(wait_until([&] { return results.waiting() > 0; })) << "no answer is held back";
            results.pass(1);
            ASSERT_TRUE(test::queued_work_done());
        }
        ASSERT_TRUE(come());
    }
    // Jan's position as the workers list shows him.
    std::string listed_position_of_jan() {
        for (const UiWorkerRow& row : app->global<UiWorkers>().get_all_workers().rows())
            if (row.id == 1) return row.position;
        return "<not listed>";
    }
    double read_before_edit = 0;  // that of the list Jan's position was edited from
    int counts_come = 0;          // the counts of a worker's events that have come
    // The stored tags, then the stored workers.
    std::vector<std::string> stored() {
        std::vector<std::string> all = stored_tags();
        for (std::string& worker : stored_workers()) all.push_back(std::move(worker));
        return all;
    }
    std::vector<std::string> seeded;
};

// Another program's change, once the changes sent before it are stored.
Step another_program(const char* sql) {
    return [sql](OwnChangesTest& t) {
        ASSERT_TRUE(wait_until([&] { return t.stored() != t.seeded; })) << "the change before is stored";
        ASSERT_NO_FATAL_FAILURE(t.write_sql(sql));
    };
}
// The answers come, and with them the lists as the file now holds them; the next are held back again.
const Step answered = [](OwnChangesTest& t) {
    t.results.release();
    ASSERT_TRUE(test::db_caught_up(*t.app, t.db));
    t.results.hold();
};

const Step unassign_jans = [](OwnChangesTest& t) {
    t.on_tag("0012AB34CD");
    t.press("unassign_button");
};
const Step delete_jans = [](OwnChangesTest& t) {
    t.on_tag("0012AB34CD");
    t.press("delete_button");
};
const Step open_assign_of_free = [](OwnChangesTest& t) {
    t.on_tag("00000000F1");
    t.press("assign_button");
    ASSERT_TRUE(wait_until([&] { return t.popup_titled("Przypisz znacznik") != nullptr; }));
};
// The open tag popup's worker chosen and confirmed.
Step confirm_worker(const char* name) {
    return [name](OwnChangesTest& t) {
        t.choose(t.chooser(), name);
        t.click(t.named("confirm_button"));
    };
}
const Step assign_free_to_jan = [](OwnChangesTest& t) {
    ASSERT_NO_FATAL_FAILURE(open_assign_of_free(t));
    ASSERT_NO_FATAL_FAILURE(confirm_worker("Jan Kowalski")(t));
};
// A new tag read, added with Jan.
const Step add_tag_with_jan = [](OwnChangesTest& t) {
    t.app->invoke_show_new_tag("0000000099", "");
    ASSERT_TRUE(wait_until([&] { return t.open_popup("NewTagPopup") != nullptr; }));
    t.click(t.named("assign_box"));
    ASSERT_NO_FATAL_FAILURE(confirm_worker("Jan Kowalski")(t));
};
const Step delete_free = [](OwnChangesTest& t) {
    t.on_tag("00000000F1");
    t.press("delete_button");
};
// The question of an assigned tag's delete comes only with the answers: they are let through.
const Step confirm_tag_question = [](OwnChangesTest& t) {
    t.results.release();
    ASSERT_TRUE(wait_until([&] { return t.named("confirm_button") != nullptr; }));
    t.click(t.named("confirm_button"));
};
// Jan's row on the workers page, as it is listed.
const Step on_jan = [](OwnChangesTest& t) {
    t.click(t.named("nav_workers"));
    ASSERT_TRUE(wait_until([&] { return t.captioned("TableRowCell", "Jan Kowalski") != nullptr; }));
    t.click(t.captioned("TableRowCell", "Jan Kowalski"));
};
// Jan has a tag as listed: his question opens after its short wait, his count held back.
const Step delete_jan = [](OwnChangesTest& t) {
    ASSERT_NO_FATAL_FAILURE(on_jan(t));
    t.press("delete_button");
    ASSERT_TRUE(wait_until([&] { return t.named("confirm_button") != nullptr; }));
    t.click(t.named("confirm_button"));
};
const Step open_edit_of_jan = [](OwnChangesTest& t) {
    ASSERT_NO_FATAL_FAILURE(on_jan(t));
    t.press("edit_button");
    ASSERT_TRUE(wait_until([&] { return t.open_popup("EditWorkerPopup") != nullptr; }));
};
// The open edit popup's first name typed over and saved.
Step save_first_name(const char* first_name) {
    return [first_name](OwnChangesTest& t) {
        t.retype(t.row_field("first_name_row"), first_name);
        t.click(t.named("confirm_button"));
    };
}
Step edit_jan_to(const char* first_name) {
    return [first_name](OwnChangesTest& t) {
        ASSERT_NO_FATAL_FAILURE(open_edit_of_jan(t));
        ASSERT_NO_FATAL_FAILURE(save_first_name(first_name)(t));
    };
}

// Jan's position typed over in his edit popup, key by key, and Return.
const Step edit_position_of_jan = [](OwnChangesTest& t) {
    ASSERT_NO_FATAL_FAILURE(open_edit_of_jan(t));
    t.read_before_edit = t.app->global<UiWorkers>().get_shown_workers_read();
    t.retype(t.row_field("position_row"), "Magazynier");
    t.key(Qt::Key_Return);
    ASSERT_TRUE(wait_until([&] { return t.open_popup("EditWorkerPopup") == nullptr; }));
};
// The open worker popup shows Jan as his position's edit left him.
const Step shows_edited = [](OwnChangesTest& t) { EXPECT_EQ(t.popup_fields(), "Jan|Kowalski|Magazynier|"); };
// Another program gives Jan a department, and the lists are read again before the next press
// reaches the database; the answers come up to the lists that show it.
const Step another_program_read = [](OwnChangesTest& t) {
    ASSERT_NO_FATAL_FAILURE(t.write_sql("UPDATE workers SET department = 'Biuro' WHERE id = 1"));
    ASSERT_TRUE(t.db.send(db::cmd::RefreshModels{}).ok());
};
const Step department_listed = [](OwnChangesTest& t) {
    ASSERT_NO_FATAL_FAILURE(t.pass_until([&] {
        const auto& rows = t.app->global<UiWorkers>().get_all_workers().rows();
        return std::any_of(rows.begin(), rows.end(),
                           [](const UiWorkerRow& row) { return row.id == 1 && row.department == "Biuro"; });
    }));
};
const Step shows_listed = [](OwnChangesTest& t) { EXPECT_EQ(t.popup_fields(), "Jan|Kowalski||Biuro"); };
// The answers held back let through in turn until the lists show the edit; until the lists read
// again after it come; until the count of Jan's events comes.
const Step edited_lists_come = [](OwnChangesTest& t) {
    ASSERT_NO_FATAL_FAILURE(t.pass_until([&] { return t.listed_position_of_jan() == "Magazynier"; }));
};
const Step lists_read_again_come = [](OwnChangesTest& t) {
    ASSERT_NO_FATAL_FAILURE(t.pass_until([&] {
        return t.listed_position_of_jan() == "Magazynier" &&
               t.app->global<UiWorkers>().get_shown_workers_read() > t.read_before_edit;
    }));
};
const Step count_comes = [](OwnChangesTest& t) {
    ASSERT_NO_FATAL_FAILURE(t.pass_until([&] { return t.counts_come > 0; }));
};
// Jan's "Usuń" and his question, which opens after its short wait without his count, or with it.
const Step press_delete_of_jan = [](OwnChangesTest& t) {
    ASSERT_NO_FATAL_FAILURE(on_jan(t));
    t.press("delete_button");
};
const Step question_opens = [](OwnChangesTest& t) {
    ASSERT_TRUE(wait_until([&] { return t.open_popup("DeleteWorkerPopup") != nullptr && t.named("confirm_button"); }));
};
const Step confirm_question = [](OwnChangesTest& t) { t.click(t.named("confirm_button")); };

TEST_P(OwnChangesTest, TheUsersOwnChangeOnItsWayIsNotAnotherPrograms) {
    const OwnChange& c = GetParam();
    start(kSeed);
    QObject counted;
    QObject::connect(&app->global<UiWorkers>(), &UiWorkers::worker_events_counted, &counted, [this] { ++counts_come; });
    ASSERT_TRUE(wait_until([&] { return shown_tags().size() == 2; }));
    ASSERT_TRUE(test::db_caught_up(*app, db));
    seeded = stored();
    results.hold();
    for (std::size_t i = 0; i < c.presses.size(); ++i) {
        ASSERT_NO_FATAL_FAILURE(c.presses[i](*this)) << "step " << i;
    }
    results.release();
    ASSERT_TRUE(test::db_caught_up(*app, db));

    EXPECT_EQ(stored_tags(), c.tags_after);
    EXPECT_EQ(stored_workers(), c.workers_after);
    QObject* told = open_popup("ChangeNotStoredPopup");
    if (c.told.isEmpty()) {
        EXPECT_EQ(told, nullptr) << test::told_not_stored(told).join("\n").toStdString();
        EXPECT_FALSE(log.contains("Odrzucono"));
    } else {
        ASSERT_NE(told, nullptr);
        EXPECT_EQ(test::told_not_stored(told), c.told);
        EXPECT_TRUE(log.contains("[ERROR] Odrzucono"));
    }
}

const QString kWorkerChanged = "Dane tego pracownika zostały w międzyczasie zmienione w innym programie";
const QString kTagChanged =
    "Ten znacznik został w międzyczasie zmieniony w innym programie, więc nic nie zapisano. Sprawdź jego aktualne "
    "przypisanie na liście i spróbuj ponownie, jeśli nadal tego chcesz.";

INSTANTIATE_TEST_SUITE_P(
    Presses, OwnChangesTest,
    ::testing::Values(
        OwnChange{"an unassign pressed again", {unassign_jans, unassign_jans},
                  {"00000000F1|", "0012AB34CD|"}, {"Jan", "Zofia"}, {}},
        OwnChange{"an unassign, then the tag's delete", {unassign_jans, delete_jans},
                  {"00000000F1|"}, {"Jan", "Zofia"}, {}},
        OwnChange{"an assign, then the tag's delete and its question", {assign_free_to_jan, delete_free,
                  confirm_tag_question}, {"0012AB34CD|Jan"}, {"Jan", "Zofia"}, {}},
        OwnChange{"an assign, then the worker's delete", {assign_free_to_jan, delete_jan},
                  {"00000000F1|", "0012AB34CD|"}, {"Zofia"}, {}},
        OwnChange{"an unassign, then the worker's delete", {unassign_jans, delete_jan},
                  {"00000000F1|", "0012AB34CD|"}, {"Zofia"}, {}},
        // Once the list shows the user's change, it goes by the list alone.
        OwnChange{"an unassign answered, another program gives the tag back to Jan, the unassign again",
                  {unassign_jans, answered,
                   another_program("UPDATE cards SET worker_id = 1 WHERE token = '0012AB34CD'"), answered,
                   unassign_jans},
                  {"00000000F1|", "0012AB34CD|"}, {"Jan", "Zofia"}, {}},
        OwnChange{"an unassign, another program gives the tag to Zofia, the unassign again",
                  {unassign_jans, another_program("UPDATE cards SET worker_id = 2 WHERE token = '0012AB34CD'"),
                   unassign_jans},
                  {"00000000F1|", "0012AB34CD|Zofia"}, {"Jan", "Zofia"},
                  {"Usunięcie przypisania znacznika 0012AB34CD|" + kTagChanged}},
        OwnChange{"an assign, another program gives Jan one more tag, the worker's delete",
                  {assign_free_to_jan, another_program("INSERT INTO cards(token, worker_id) VALUES ('0000000099', 1)"),
                   delete_jan},
                  {"0000000099|Jan", "00000000F1|Jan", "0012AB34CD|Jan"}, {"Jan", "Zofia"},
                  {"Usunięcie pracownika Jan Kowalski|Znaczniki RFID tego pracownika zostały w międzyczasie "
                   "zmienione w innym programie, więc nie został usunięty. Sprawdź jego aktualne dane na liście i "
                   "usuń go ponownie, jeśli nadal tego chcesz."}},
        OwnChange{"a free tag's delete, then its assign", {delete_free, assign_free_to_jan},
                  {"0012AB34CD|Jan"}, {"Jan", "Zofia"}, {}},
        OwnChange{"an add with a worker, then the worker's delete", {add_tag_with_jan, delete_jan},
                  {"0000000099|", "00000000F1|", "0012AB34CD|"}, {"Zofia"}, {}},
        OwnChange{"a worker's delete, then his tag's unassign", {delete_jan, unassign_jans},
                  {"00000000F1|", "0012AB34CD|"}, {"Zofia"}, {}},
        OwnChange{"a worker's delete, then his edit", {delete_jan, edit_jan_to("Janek")},
                  {"00000000F1|", "0012AB34CD|"}, {"Zofia"}, {}},
        OwnChange{"a worker's edit, then his delete", {edit_jan_to("Janek"), delete_jan},
                  {"00000000F1|", "0012AB34CD|"}, {"Zofia"}, {}},
        OwnChange{"a worker's edit, then a second edit", {edit_jan_to("Janek"), edit_jan_to("Janusz")},
                  {"00000000F1|", "0012AB34CD|Janusz"}, {"Janusz", "Zofia"}, {}},
        // A popup goes by the list it was opened from, whose read the answers since have not changed.
        OwnChange{"an edit popup opened before the answer to the worker's edit, saved after it",
                  {edit_jan_to("Janek"), open_edit_of_jan, answered, save_first_name("Janusz")},
                  {"00000000F1|", "0012AB34CD|Janusz"}, {"Janusz", "Zofia"}, {}},
        OwnChange{"an assign popup opened before the answer to the tag's assign, confirmed after it",
                  {assign_free_to_jan, open_assign_of_free, answered, confirm_worker("Zofia Wiśniewska")},
                  {"00000000F1|Zofia", "0012AB34CD|Jan"}, {"Jan", "Zofia"}, {}},
        // A popup opened after the user's own edit shows the worker as it left him, and its save
        // keeps it.
        OwnChange{"an edit popup opened before the answer to a position's edit shows it, its save of the first name "
                  "keeps it",
                  {edit_position_of_jan, open_edit_of_jan, shows_edited, save_first_name("Janek")},
                  {"00000000F1|", "0012AB34CD|Janek"}, {"Janek|Magazynier", "Zofia"}, {}},
        OwnChange{"an edit popup opened before the answer to a position's edit shows it, its save after the answer "
                  "keeps it",
                  {edit_position_of_jan, open_edit_of_jan, shows_edited, answered, save_first_name("Janek")},
                  {"00000000F1|", "0012AB34CD|Janek"}, {"Janek|Magazynier", "Zofia"}, {}},
        // A position's edit, then the worker's "Usuń" and its question's, each answer coming at each
        // point: the question shows him edited, and he is deleted.
        OwnChange{"a position's edit, then the worker's delete, every answer after its confirm",
                  {edit_position_of_jan, press_delete_of_jan, question_opens, shows_edited, confirm_question},
                  {"00000000F1|", "0012AB34CD|"}, {"Zofia"}, {}},
        OwnChange{"a position's edit shown, then the worker's delete",
                  {edit_position_of_jan, edited_lists_come, press_delete_of_jan, question_opens, shows_edited,
                   confirm_question},
                  {"00000000F1|", "0012AB34CD|"}, {"Zofia"}, {}},
        OwnChange{"a position's edit shown and the lists read again, then the worker's delete",
                  {edit_position_of_jan, lists_read_again_come, press_delete_of_jan, question_opens, shows_edited,
                   confirm_question},
                  {"00000000F1|", "0012AB34CD|"}, {"Zofia"}, {}},
        OwnChange{"a position's edit, the worker's delete pressed, the edit shown and the lists read again before its question",
                  {edit_position_of_jan, press_delete_of_jan, lists_read_again_come, question_opens, shows_edited,
                   confirm_question},
                  {"00000000F1|", "0012AB34CD|"}, {"Zofia"}, {}},
        OwnChange{"a position's edit, the worker's delete pressed, the edit shown and his count before its question",
                  {edit_position_of_jan, press_delete_of_jan, count_comes, question_opens, shows_edited,
                   confirm_question},
                  {"00000000F1|", "0012AB34CD|"}, {"Zofia"}, {}},
        OwnChange{"a position's edit, the worker's question, the edit shown and his count before its confirm",
                  {edit_position_of_jan, press_delete_of_jan, question_opens, shows_edited, count_comes,
                   confirm_question},
                  {"00000000F1|", "0012AB34CD|"}, {"Zofia"}, {}},
        OwnChange{"a position's edit, the worker's question, the edit shown before its confirm, his count after",
                  {edit_position_of_jan, press_delete_of_jan, question_opens, shows_edited, edited_lists_come,
                   confirm_question},
                  {"00000000F1|", "0012AB34CD|"}, {"Zofia"}, {}},
        OwnChange{"a worker's edit, another program changes his position, his delete",
                  {edit_jan_to("Janek"), another_program("UPDATE workers SET position = 'Kierowca' WHERE id = 1"),
                   delete_jan},
                  {"00000000F1|", "0012AB34CD|Janek"}, {"Janek|Kierowca", "Zofia"},
                  {"Usunięcie pracownika Jan Kowalski|" + kWorkerChanged + ", więc nie został usunięty. Sprawdź "
                   "jego aktualne dane na liście i usuń go ponownie, jeśli nadal tego chcesz."}},
        // The list shows another program's change that the edit on its way will meet: the popup
        // shows him as listed, and its save keeps that change.
        OwnChange{"another program's change read before a position's edit, an edit popup opened after it is "
                  "listed shows it, its save keeps it",
                  {another_program_read, edit_position_of_jan, department_listed, open_edit_of_jan, shows_listed,
                   save_first_name("Janek")},
                  {"00000000F1|", "0012AB34CD|Janek"}, {"Janek/Biuro", "Zofia"},
                  {"Zmiana danych pracownika Jan Kowalski|" + kWorkerChanged +
                   ". Otwórz edycję ponownie, aby zobaczyć aktualne dane."}},
        OwnChange{"a worker's edit, another program changes his position, a second edit",
                  {edit_jan_to("Janek"), another_program("UPDATE workers SET position = 'Kierowca' WHERE id = 1"),
                   edit_jan_to("Janusz")},
                  {"00000000F1|", "0012AB34CD|Janek"}, {"Janek|Kierowca", "Zofia"},
                  {"Zmiana danych pracownika Jan Kowalski|" + kWorkerChanged +
                   ". Otwórz edycję ponownie, aby zobaczyć aktualne dane."}}),
    [](const ::testing::TestParamInfo<OwnChange>& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

}  // namespace
}  // namespace quorv

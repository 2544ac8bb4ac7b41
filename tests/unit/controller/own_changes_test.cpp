// The user's own change whose answer has not come yet (held back, as on a large file or a busy
// machine) is never taken for another program's: a press that repeats it does nothing more, and a
// different change after it acts on the state the first leaves. Another program's change between
// the two is still refused and told.
#include "support/db_caught_up.h"
#include "support/held_results.h"
#include "support/told_not_stored.h"
#include "views_window.h"

#include <QGuiApplication>
#include <QStyleHints>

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
    std::vector<std::string> stored_workers() { return stored_column("SELECT first_name FROM workers ORDER BY id"); }
    std::vector<std::string> seeded;
};

// Another program's change, once the changes sent before it are stored.
Step another_program(const char* sql) {
    return [sql](OwnChangesTest& t) {
        ASSERT_TRUE(wait_until([&] { return t.stored_tags() != t.seeded; })) << "the change before is stored";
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
const Step assign_free_to_jan = [](OwnChangesTest& t) {
    t.on_tag("00000000F1");
    t.press("assign_button");
    ASSERT_TRUE(wait_until([&] { return t.popup_titled("Przypisz znacznik") != nullptr; }));
    t.choose(t.chooser(), "Jan Kowalski");
    t.click(t.named("confirm_button"));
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
// Jan has a tag as listed: his question opens after its short wait, his count held back.
const Step delete_jan = [](OwnChangesTest& t) {
    t.click(t.named("nav_workers"));
    ASSERT_TRUE(wait_until([&] { return t.captioned("TableRowCell", "Jan Kowalski") != nullptr; }));
    t.click(t.captioned("TableRowCell", "Jan Kowalski"));
    t.press("delete_button");
    ASSERT_TRUE(wait_until([&] { return t.named("confirm_button") != nullptr; }));
    t.click(t.named("confirm_button"));
};

TEST_P(OwnChangesTest, TheUsersOwnChangeOnItsWayIsNotAnotherPrograms) {
    const OwnChange& c = GetParam();
    start(kSeed);
    ASSERT_TRUE(wait_until([&] { return shown_tags().size() == 2; }));
    ASSERT_TRUE(test::db_caught_up(*app, db));
    seeded = stored_tags();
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
                   "usuń go ponownie, jeśli nadal tego chcesz."}}),
    [](const ::testing::TestParamInfo<OwnChange>& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

}  // namespace
}  // namespace quorv

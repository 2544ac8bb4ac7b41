// The worker row of the tag popups when the answer to an add comes late, as while another program
// holds the database file: a worker or the placeholder picked since, or the add-worker popup left
// without saving, stays the choice, and the confirm acts on it; with nothing picked since, the worker
// just added is the choice.
#include "support/db_caught_up.h"
#include "support/held_results.h"
#include "support/queued_work.h"
#include "tag_popups_window.h"

#include <algorithm>
#include <string>

namespace quorv {
namespace {

using test::kAssign;
using test::kNewTag;
using test::kPlaceholder;
using test::wait_until;

// Anna Nowak and Jan Kowalski; free tags A1 to A4.
const char* const kSeed =
    "INSERT INTO workers(first_name, last_name, position, department) VALUES "
    "('Anna', 'Nowak', '', ''), ('Jan', 'Kowalski', '', '');"
    "INSERT INTO cards(token) VALUES ('00000D00A1'), ('00000D00A2'), ('00000D00A3'), ('00000D00A4');";

struct LateAddedWorker : test::TagPopupsWindow {
    test::HeldResults results;

    void SetUp() override {
        test::TagPopupsWindow::SetUp();
        wrap_db_results = [this](PostToUi post) { return results.wrap(std::move(post)); };
    }
    void start_seeded() { start_on_tags_page(kSeed, 4); }
    bool box_checked() { return item("assign_box")->property("checked").toBool(); }
    QObject* add_popup() { return open_popup("AddWorkerPopup"); }
    // Saves "<first_name> Zwyboru" in the open add-worker popup, typed key by key, the answer held
    // back, and waits until the database worker has stored him and posted the answer.
    void save_held(const QString& first_name) {
        ASSERT_NE(add_popup(), nullptr);
        results.hold();
        type_new_worker(first_name, "Zwyboru");
        ASSERT_TRUE(wait_until([&] { return add_popup() == nullptr && results.waiting() >= 2; }));
    }
    // "<first_name> Zwyboru" saved on Pracownicy, his answer held back; then the tags page again.
    void save_held_on_workers_page(const QString& first_name) {
        click(named("nav_workers"));
        click(named("add_button"));
        ASSERT_TRUE(wait_until([&] { return add_popup() != nullptr; }));
        ASSERT_NO_FATAL_FAILURE(save_held(first_name));
        click(named("nav_tags"));
    }
    // Hands on the held answers and waits until the window shows them: the worker added is named.
    void release(const QString& first_name) {
        results.release();
        ASSERT_TRUE(test::db_caught_up(*app, db));
        ASSERT_EQ(app->global<UiWorkers>().get_added_worker_name(), first_name + " Zwyboru") << "the answer came";
    }
    // Confirms the open popup of that title: the tag's row then stored, or, for "", the worker row
    // outlined and the popup kept, with nothing stored; the popup is closed either way.
    void confirm(const QString& title, const std::string& stored) {
        const auto before = stored_tags();
        click(named("confirm_button"));
        if (stored.empty()) {
            ASSERT_TRUE(test::db_caught_up(*app, db));
            EXPECT_EQ(stored_tags(), before);
            const bool kept = popup_titled(title) != nullptr;
            EXPECT_TRUE(kept) << "the popup asks for a worker";
            if (kept) {
                EXPECT_TRUE(item("worker_row")->property("error").toBool());
                key(Qt::Key_Escape);
            }
        } else {
            EXPECT_TRUE(wait_until([&] {
                const auto rows = stored_tags();
                return std::find(rows.begin(), rows.end(), stored) != rows.end();
            })) << "not stored: " << stored;
        }
        ASSERT_TRUE(wait_until([&] { return popup_titled(title) == nullptr; }));
        ASSERT_TRUE(test::db_caught_up(*app, db));
    }
};

// "— dodaj nowego —", a worker saved, his answer held back; meanwhile a pick, by the pointer or by the
// arrows on the closed chooser (Down: the first worker, Up: the placeholder), and in the new-tag popup
// perhaps the box unticked (also with nothing picked); then the answer.
TEST_F(LateAddedWorker, AWorkerOrThePlaceholderPickedBeforeTheAnswerStaysTheChoice) {
    start_seeded();
    enum class Pick { none, pointer, down, up };
    struct Case {
        const QString& title;
        const char* tag;
        const char* added;  // the first name of the worker saved
        Pick pick;
        bool untick;          // the new-tag popup's box unticked after the pick
        const QString shown;  // the entry the pick shows, and the chooser once the answer has come
        bool checked;         // the new-tag popup's box then
        std::string stored;   // the tag's stored row after the confirm; "" when the popup asks for a worker
    };
    const Case cases[] = {
        {kAssign, "00000D00A1", "Nowy", Pick::pointer, false, "Jan Kowalski", false, "00000D00A1|Jan"},
        {kAssign, "00000D00A2", "Ola", Pick::down, false, "Anna Nowak", false, "00000D00A2|Anna"},
        {kAssign, "00000D00A3", "Iga", Pick::pointer, false, kPlaceholder, false, ""},
        {kAssign, "00000D00A4", "Ewa", Pick::none, false, "Ewa Zwyboru", false, "00000D00A4|Ewa"},
        {kNewTag, "00000D00F1", "Ula", Pick::pointer, false, "Jan Kowalski", true, "00000D00F1|Jan"},
        {kNewTag, "00000D00F2", "Ala", Pick::down, false, "Anna Nowak", true, "00000D00F2|Anna"},
        {kNewTag, "00000D00F3", "Eli", Pick::up, true, kPlaceholder, false, "00000D00F3|"},
        {kNewTag, "00000D00F4", "Ina", Pick::pointer, false, kPlaceholder, true, ""},
        {kNewTag, "00000D00F5", "Zoe", Pick::none, false, "Zoe Zwyboru", true, "00000D00F5|Zoe"},
        {kNewTag, "00000D00F6", "Ada", Pick::none, true, kPlaceholder, false, "00000D00F6|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString() + " " + c.tag);
        ASSERT_TRUE(open_tag_popup(c.title, c.tag));
        ASSERT_NO_FATAL_FAILURE(pick_add_new());
        ASSERT_NO_FATAL_FAILURE(save_held(c.added));
        ASSERT_TRUE(test::queued_work_done());

        ASSERT_TRUE(chooser()->hasActiveFocus()) << "the keys are back on the chooser";
        switch (c.pick) {
        case Pick::none: break;
        case Pick::pointer: choose(chooser(), c.shown); break;
        case Pick::down: key(Qt::Key_Down); break;
        case Pick::up: key(Qt::Key_Up); break;
        }
        if (c.untick) click(named("assign_box"));
        ASSERT_TRUE(test::queued_work_done());
        if (c.pick != Pick::none || c.untick) {
            ASSERT_EQ(shown_worker(), c.shown);
        }
        ASSERT_NO_FATAL_FAILURE(release(c.added));

        EXPECT_EQ(shown_worker(), c.shown);
        if (c.title == kNewTag) {
            EXPECT_EQ(box_checked(), c.checked);
        }
        ASSERT_NO_FATAL_FAILURE(confirm(c.title, c.stored));
    }
}

// A worker saved on Pracownicy, his answer held back; then a tag popup's "— dodaj nowego —" left by
// Escape or Anuluj, with a worker or the placeholder chosen before; then the answer.
TEST_F(LateAddedWorker, TheAddWorkerPopupLeftWithoutSavingEndsTheWait) {
    start_seeded();
    struct Case {
        const QString& title;
        const char* tag;
        const char* added;   // the first name of the worker saved on Pracownicy
        const char* before;  // the worker picked before "— dodaj nowego —", "" for none
        bool escape;         // the add-worker popup left by Escape, else by Anuluj
        std::string stored;  // the tag's stored row after the confirm; "" when the popup asks for a worker
    };
    const Case cases[] = {
        {kAssign, "00000D00A1", "Ola", "Jan Kowalski", true, "00000D00A1|Jan"},
        {kAssign, "00000D00A2", "Iga", "", false, ""},
        {kNewTag, "00000D00F1", "Ula", "", true, ""},
        {kNewTag, "00000D00F2", "Ala", "Anna Nowak", false, "00000D00F2|Anna"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString() + " " + c.tag);
        ASSERT_NO_FATAL_FAILURE(save_held_on_workers_page(c.added));
        ASSERT_TRUE(open_tag_popup(c.title, c.tag));
        if (*c.before) choose(chooser(), c.before);
        const QString shown = *c.before ? QString(c.before) : kPlaceholder;
        ASSERT_NO_FATAL_FAILURE(pick_add_new());
        if (c.escape) {
            key(Qt::Key_Escape);
        } else {
            click(add_popup()->findChild<QQuickItem*>("cancel_button"));
        }
        ASSERT_TRUE(wait_until([&] { return add_popup() == nullptr; }));
        ASSERT_TRUE(test::queued_work_done());
        ASSERT_NO_FATAL_FAILURE(release(c.added));

        EXPECT_EQ(shown_worker(), shown);
        ASSERT_NO_FATAL_FAILURE(confirm(c.title, c.stored));
    }
}

// A worker saved on Pracownicy, his answer held back; then a tag popup's own "— dodaj nowego —" saved,
// its answer held too; then both answers: the row's own worker is the choice, not the one saved before.
TEST_F(LateAddedWorker, TheAnswerToAnAddSentBeforeTheWaitIsNotTheRowsWorker) {
    start_seeded();
    struct Case {
        const QString& title;
        const char* tag;
        const char* earlier;  // the first name of the worker saved on Pracownicy
        const char* own;      // the first name of the worker saved from the tag popup
    };
    const Case cases[] = {
        {kAssign, "00000D00A1", "Ola", "Nowy"},
        {kNewTag, "00000D00F1", "Ula", "Ala"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString() + " " + c.tag);
        ASSERT_NO_FATAL_FAILURE(save_held_on_workers_page(c.earlier));
        const std::size_t earlier_answers = results.waiting();
        ASSERT_TRUE(open_tag_popup(c.title, c.tag));
        ASSERT_NO_FATAL_FAILURE(pick_add_new());
        ASSERT_NO_FATAL_FAILURE(save_held(c.own));
        // The earlier add's answers first, each in a turn of its own.
        results.pass(earlier_answers);
        ASSERT_TRUE(wait_until([&] { return results.all_ran(); }));
        ASSERT_TRUE(test::queued_work_done());
        EXPECT_EQ(shown_worker(), kPlaceholder) << "the earlier add's worker was taken";
        ASSERT_NO_FATAL_FAILURE(release(c.own));

        EXPECT_EQ(shown_worker(), QString(c.own) + " Zwyboru");
        ASSERT_NO_FATAL_FAILURE(confirm(c.title, std::string(c.tag) + "|" + c.own));
    }
}

}  // namespace
}  // namespace quorv

// A worker added from a tag popup's "— dodaj nowego —" while another program holds quorv.db past
// the database worker's wait: the refusal is told over the tag popup, which stays as it was, and
// once it is closed the keys are back on the chooser there, to try again with the file free.
#include "support/db_caught_up.h"
#include "support/held_database.h"
#include "support/queued_work.h"
#include "tag_popups_window.h"

#include <QPointer>

#include <algorithm>
#include <string>

namespace quorv {
namespace {

using test::kAssign;
using test::kNewTag;
using test::kPlaceholder;
using test::wait_until;

constexpr int kToldWithin = 20000;  // ms: the wait of 5 s, on a busy machine

// Anna Nowak; a free tag A1.
const char* const kSeed =
    "INSERT INTO workers(first_name, last_name, position, department) VALUES ('Anna', 'Nowak', '', '');"
    "INSERT INTO cards(token) VALUES ('00000D00A1');";

struct RefusedWorker : test::TagPopupsWindow {
    test::HeldDatabase holder{db_file()};

    void TearDown() override {
        holder.release();
        test::TagPopupsWindow::TearDown();
    }
    void start_seeded() { start_on_tags_page(kSeed, 1); }
    // The open tag popup of that title, the new-tag popup with its box ticked.
    QObject* opened_tag_popup(const QString& title, const char* tag) {
        if (!open_tag_popup(title, tag)) return nullptr;
        return open_popup(title == kNewTag ? "NewTagPopup" : "AssignTagPopup");
    }
    // "— dodaj nowego —" picked and "<first_name> Wrona" saved in the add-worker popup, typed key by key.
    void add(const QString& first_name) {
        ASSERT_NO_FATAL_FAILURE(pick_add_new());
        type_new_worker(first_name, "Wrona");
        ASSERT_TRUE(wait_until([&] { return open_popup("AddWorkerPopup") == nullptr; }));
    }
    bool stored(const std::string& row) {
        const auto rows = stored_tags();
        return std::find(rows.begin(), rows.end(), row) != rows.end();
    }
};

// With the file held, the add from each tag popup; the refusal over it; then the add again, the file free.
TEST_F(RefusedWorker, IsToldOverTheTagPopupWhereTheAddIsTriedAgain) {
    ASSERT_NO_FATAL_FAILURE(start_seeded());
    const struct {
        const QString& title;
        const char* tag;
        const char* added;  // the first name of the worker added
    } cases[] = {
        {kAssign, "00000D00A1", "Olga"},
        {kNewTag, "00000D00F1", "Ewa"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        const QPointer<QObject> tag_popup = opened_tag_popup(c.title, c.tag);
        ASSERT_NE(tag_popup, nullptr);
        ASSERT_NO_FATAL_FAILURE(holder.hold());
        ASSERT_NO_FATAL_FAILURE(add(c.added));

        const bool told = QTest::qWaitFor([&] { return open_popup("ChangeNotStoredPopup") != nullptr; }, kToldWithin);
        const bool tag_popup_kept = tag_popup && tag_popup->property("opened").toBool();
        holder.release();
        ASSERT_TRUE(told) << "the refusal is told only once the tag popup is closed";
        ASSERT_TRUE(tag_popup_kept) << "the tag popup went for the refusal";
        EXPECT_EQ(shown_worker(), kPlaceholder);

        key(Qt::Key_Escape);
        ASSERT_TRUE(wait_until([&] { return open_popup("ChangeNotStoredPopup") == nullptr; }));
        ASSERT_TRUE(test::queued_work_done());
        ASSERT_TRUE(tag_popup && tag_popup->property("opened").toBool()) << "Escape left the tag popup too";
        EXPECT_TRUE(wait_until([&] { return chooser()->hasActiveFocus(); })) << "the keys are back on the chooser";
        EXPECT_EQ(shown_worker(), kPlaceholder);
        if (c.title == kNewTag) {
            EXPECT_TRUE(item("assign_box")->property("checked").toBool());
        }

        ASSERT_TRUE(test::db_caught_up(*app, db));
        ASSERT_NO_FATAL_FAILURE(add(c.added));
        ASSERT_TRUE(wait_until([&] { return shown_worker() == QString(c.added) + " Wrona"; })) << "the add tried again";
        click(named("confirm_button"));
        EXPECT_TRUE(wait_until([&] { return stored(std::string(c.tag) + "|" + c.added); }));
        ASSERT_TRUE(wait_until([&] { return tag_popup == nullptr || !tag_popup->property("opened").toBool(); }));
        ASSERT_TRUE(test::db_caught_up(*app, db));
        EXPECT_EQ(open_popup("ChangeNotStoredPopup"), nullptr) << "nothing more is told";
    }
}

// Space, Return or Escape on the refusal's "Ok", pressed and released as the keyboard sends them:
// the refusal closes alone; the tag popup stays with its chooser's list shut and nothing else opens.
TEST_F(RefusedWorker, AKeyOnOkClosesTheRefusalAlone) {
    ASSERT_NO_FATAL_FAILURE(start_seeded());
    const struct {
        const QString& title;
        const char* tag;
    } popups[] = {
        {kAssign, "00000D00A1"},
        {kNewTag, "00000D00F1"},
    };
    const struct {
        Qt::Key key;
        const char* name;
    } keys[] = {{Qt::Key_Space, "Space"}, {Qt::Key_Return, "Return"}, {Qt::Key_Escape, "Escape"}};
    for (const auto& p : popups) {
        SCOPED_TRACE(p.title.toStdString());
        const QPointer<QObject> tag_popup = opened_tag_popup(p.title, p.tag);
        ASSERT_NE(tag_popup, nullptr);
        for (const auto& k : keys) {
            SCOPED_TRACE(k.name);
            ASSERT_NO_FATAL_FAILURE(holder.hold());
            ASSERT_NO_FATAL_FAILURE(add("Olga"));
            const bool told = QTest::qWaitFor([&] { return open_popup("ChangeNotStoredPopup") != nullptr; }, kToldWithin);
            holder.release();
            ASSERT_TRUE(told);
            ASSERT_TRUE(wait_until([&] { return named("ok_button") && named("ok_button")->hasActiveFocus(); }));

            QTest::keyPress(window, k.key);
            QTest::keyRelease(window, k.key);
            ASSERT_TRUE(wait_until([&] { return open_popup("ChangeNotStoredPopup") == nullptr; }));
            ASSERT_TRUE(test::queued_work_done());
            ASSERT_TRUE(tag_popup && tag_popup->property("opened").toBool()) << "the tag popup went too";
            EXPECT_TRUE(chooser()->hasActiveFocus());
            EXPECT_FALSE(chooser()->property("popup").value<QObject*>()->property("visible").toBool())
                << "the chooser's list opened";
            EXPECT_EQ(open_popup("AddWorkerPopup"), nullptr);
            EXPECT_EQ(shown_worker(), kPlaceholder);
            ASSERT_TRUE(test::db_caught_up(*app, db));
        }
        key(Qt::Key_Escape);
        ASSERT_TRUE(wait_until([&] { return tag_popup == nullptr || !tag_popup->property("opened").toBool(); }));
    }
}

}  // namespace
}  // namespace quorv

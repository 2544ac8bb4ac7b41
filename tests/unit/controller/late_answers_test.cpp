// An answer of the database worker that comes after the user has chosen another row, as on a busy
// machine or a large file: the row the user chose stays selected, and the delete button that
// follows acts on it, not on the row the answer names.
#include "controller/event_dialog_handlers.h"
#include "events_fixture.h"
#include "support/held_results.h"

#include <functional>
#include <string>
#include <vector>

namespace quorv::test {
namespace {

// The events page's fixture with a free tag without events; Ewa Lis has neither tags nor events.
const std::string kLateSeed =
    std::string(kEventsSeed) + "INSERT INTO cards(token, worker_id) VALUES ('00DD000004', NULL);";

struct LateAnswers : EventsPageTest {
    HeldResults results;

    void SetUp() override {
        EventsPageTest::SetUp();
        wrap_db_results = [this](PostToUi post) { return results.wrap(std::move(post)); };
    }
    void register_handlers(const controller::HandlerContext& handlers) override {
        EventsPageTest::register_handlers(handlers);
        controller::register_event_dialog_handlers(handlers);
    }
    std::vector<std::string> stored(const char* sql) { return stored_column(sql); }
    // The field's text typed over, key by key.
    void retype(QQuickItem* field, const QString& text) {
        click(field);
        key(Qt::Key_A, Qt::ControlModifier);
        type(text);
    }
    QQuickItem* edit_of(const char* row) { return qvariant_cast<QQuickItem*>(named(row)->property("edit")); }
    std::string selected_tag() {
        const int i = tags().get_selected_tag_index();
        const auto& rows = tags().get_visible_tags().rows();
        return i >= 0 && i < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(i)].tag : "<none>";
    }
    std::string selected_worker() {
        const auto& workers = app->global<UiWorkers>();
        const int i = workers.get_selected_worker_index();
        const auto& rows = workers.get_visible_workers().rows();
        return i >= 0 && i < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(i)].full_name : "<none>";
    }
    std::string selected_event() {
        const int i = events().get_selected_event_index();
        const auto& rows = events().get_events().rows();
        return i >= 0 && i < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(i)].id : "<none>";
    }
};

TEST_F(LateAnswers, TheRowTheUserChoseBeforeTheAnswerStaysSelectedAndDeleteActsOnIt) {
    ASSERT_NO_FATAL_FAILURE(start(kLateSeed));
    struct Case {
        const char* what;
        const char* page;
        std::function<void()> send;  // what the user does that sends the command, its answer held back
        std::function<void()> choose_other;  // the user clicks another row before the answer comes
        std::function<std::string()> selected;
        std::string chosen;  // the row the user chose, as `selected` names it
        const char* stored_sql;
        std::vector<std::string> stored_after_delete;
    };
    const std::vector<Case> cases{
        {"a worker's edit", "nav_workers",
         [&] {
             click(tag_cell("Jan Kowalski"));
             click(named("edit_button"));
             ASSERT_TRUE(wait_until([&] { return named("position_row") != nullptr; }));
             retype(edit_of("position_row"), "Kierowca");
             click(named("confirm_button"));
         },
         [&] { click(tag_cell("Ewa Lis")); }, [&] { return selected_worker(); }, "Ewa Lis",
         "SELECT first_name || '|' || position FROM workers ORDER BY id",
         {"Anna|", "Jan|Kierowca"}},
        {"a new tag stored free", "nav_tags",
         [&] {
             app->invoke_show_new_tag("00000000C9", "");
             ASSERT_TRUE(wait_until([&] { return !popups("NewTagPopup").empty() && named("confirm_button"); }));
             click(named("confirm_button"));
         },
         [&] { click(tag_cell("00DD000004")); }, [&] { return selected_tag(); }, "00DD000004",
         "SELECT token FROM cards ORDER BY token",
         {"00000000C9", "00AA000001", "00BB000002", "00CC000003"}},
        {"an event's edit", "nav_events",
         [&] {
             ASSERT_NO_FATAL_FAILURE(click_event("1"));  // Anna's Start at 08:00
             click(named("edit_button"));
             ASSERT_TRUE(wait_until([&] { return named("hour_field") != nullptr; }));
             retype(named("hour_field"), "09");
             click(named("confirm_button"));
         },
         [&] { click_event("5"); }, [&] { return selected_event(); }, "5",  // Anna's hand-made Start
         "SELECT id || '|' || event_source || '|' || IFNULL(based_on_event_id, '') FROM events "
         "WHERE id IN (1, 5) OR based_on_event_id = 1 ORDER BY id",
         {"1|DELETED|", "10|APP|1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        click(named(c.page));
        ASSERT_TRUE(caught_up());
        results.hold();
        ASSERT_NO_FATAL_FAILURE(c.send());
        // The command is carried out: its snapshot and its answer wait.
        ASSERT_TRUE(wait_until([&] { return results.waiting() >= 2; }));
        ASSERT_NO_FATAL_FAILURE(c.choose_other());
        ASSERT_EQ(c.selected(), c.chosen);
        results.release();
        ASSERT_TRUE(caught_up());
        EXPECT_EQ(c.selected(), c.chosen) << "the answer took the selection from the user's row";

        click(named("delete_button"));
        ASSERT_TRUE(caught_up());
        EXPECT_TRUE(popups("Delete").empty()) << "a question about another row";
        EXPECT_EQ(stored(c.stored_sql), c.stored_after_delete);
        if (!popups("Delete").empty()) key(Qt::Key_Escape);
        ASSERT_TRUE(wait_until([&] { return popups("Delete").empty(); }));
    }
}

}  // namespace
}  // namespace quorv::test

// An answer of the database worker that comes after the user has chosen a row, another or the one
// already selected, as on a busy machine or a large file: the row the user chose stays selected,
// and the delete button that follows acts on it, not on the row the answer names.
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

struct LateCase {
    const char* what;
    const char* page;
    std::function<void()> send;  // what the user does that sends the command, its answer held back
    std::function<void()> choose_meanwhile;  // the user chooses a row before the answer comes
    std::function<std::string()> selected;
    std::string chosen;  // the row the user chose, as `selected` names it
    const char* stored_sql;
    std::vector<std::string> stored_after_delete;
};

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
    // A new tag read at a recorder and stored free from its popup.
    void add_free_tag(const char* tag) {
        app->invoke_show_new_tag(tag, "");
        ASSERT_TRUE(wait_until([&] { return !popups("NewTagPopup").empty() && named("confirm_button"); }));
        click(named("confirm_button"));
    }
    // Anna's Start at 08:00 chosen and edited to 09:00.
    void edit_anna_start_to_nine() {
        ASSERT_NO_FATAL_FAILURE(click_event("1"));
        click(named("edit_button"));
        ASSERT_TRUE(wait_until([&] { return named("hour_field") != nullptr; }));
        retype(named("hour_field"), "09");
        click(named("confirm_button"));
    }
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
    void check_late_answers(const std::vector<LateCase>& cases) {
        for (const LateCase& c : cases) {
            SCOPED_TRACE(c.what);
            click(named(c.page));
            ASSERT_TRUE(caught_up());
            results.hold();
            ASSERT_NO_FATAL_FAILURE(c.send());
            // The command is carried out: its snapshot and its answer wait.
            ASSERT_TRUE(wait_until([&] { return results.waiting() >= 2; }));
            ASSERT_NO_FATAL_FAILURE(c.choose_meanwhile());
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
};

TEST_F(LateAnswers, TheRowTheUserChoseBeforeTheAnswerStaysSelectedAndDeleteActsOnIt) {
    ASSERT_NO_FATAL_FAILURE(start(kLateSeed));
    check_late_answers({
        {"a worker's edit", "nav_workers",
         [&] {
             click(tag_cell("Jan Kowalski"));
             click(named("edit_button"));
             ASSERT_TRUE(wait_until([&] { return named("position_row") != nullptr; }));
             retype(row_field("position_row"), "Kierowca");
             click(named("confirm_button"));
         },
         [&] { click(tag_cell("Ewa Lis")); }, [&] { return selected_worker(); }, "Ewa Lis",
         "SELECT first_name || '|' || position FROM workers ORDER BY id",
         {"Anna|", "Jan|Kierowca"}},
        {"a new tag stored free", "nav_tags",
         [&] { add_free_tag("00000000C9"); },
         [&] { click(tag_cell("00DD000004")); }, [&] { return selected_tag(); }, "00DD000004",
         "SELECT token FROM cards ORDER BY token",
         {"00000000C9", "00AA000001", "00BB000002", "00CC000003"}},
        {"an event's edit", "nav_events",
         [&] { edit_anna_start_to_nine(); },
         [&] { click_event("5"); }, [&] { return selected_event(); }, "5",  // Anna's hand-made Start
         "SELECT id || '|' || event_source || '|' || IFNULL(based_on_event_id, '') FROM events "
         "WHERE id IN (1, 5) OR based_on_event_id = 1 ORDER BY id",
         {"1|DELETED|", "10|APP|1"}},
    });
}

// The user's choice of the row that is already selected counts as much as that of another: the
// answer leaves it selected, and the delete button acts on it.
TEST_F(LateAnswers, TheRowChosenAgainBeforeTheAnswerStaysSelectedAndDeleteActsOnIt) {
    // A second free tag without events, the last row of the tags table.
    ASSERT_NO_FATAL_FAILURE(start(kLateSeed + "INSERT INTO cards(token, worker_id) VALUES ('00EE000005', NULL);"));
    const char* const tags_sql = "SELECT token FROM cards ORDER BY token";
    check_late_answers({
        {"a click on the selected tag", "nav_tags",
         [&] {
             click(tag_cell("00DD000004"));
             add_free_tag("00000000C9");
         },
         [&] { click(tag_cell("00DD000004")); }, [&] { return selected_tag(); }, "00DD000004", tags_sql,
         {"00000000C9", "00AA000001", "00BB000002", "00CC000003", "00EE000005"}},
        {"Down on the selected last tag", "nav_tags",
         [&] {
             click(tag_cell("00EE000005"));
             add_free_tag("00000000C8");
         },
         [&] {
             ASSERT_TRUE(wait_until([&] { return popups("NewTagPopup").empty(); }));
             ASSERT_TRUE(wait_until([&] { return named("table_keys") && named("table_keys")->hasActiveFocus(); }));
             key(Qt::Key_Down);
         },
         [&] { return selected_tag(); }, "00EE000005", tags_sql,
         {"00000000C8", "00000000C9", "00AA000001", "00BB000002", "00CC000003"}},
        {"a click on the selected event", "nav_events",
         [&] { edit_anna_start_to_nine(); },
         [&] { click_event("1"); }, [&] { return selected_event(); }, "1",
         "SELECT id || '|' || event_source || '|' || IFNULL(based_on_event_id, '') FROM events "
         "WHERE id = 1 OR based_on_event_id = 1 ORDER BY id",
         {"1|USB|", "10|APP|1"}},
        {"a click on the selected worker", "nav_workers",
         [&] {  // the answer selects the tag and its worker
             click(tag_cell("Ewa Lis"));
             click(named("nav_tags"));
             click(tag_cell("00000000C9"));
             click(named("assign_button"));
             ASSERT_TRUE(wait_until([&] { return !popups("AssignTagPopup").empty() && named("worker_row"); }));
             ViewsWindow::choose(chooser(), "Jan Kowalski");
             click(named("confirm_button"));
         },
         [&] {
             click(named("nav_workers"));
             click(tag_cell("Ewa Lis"));
         },
         [&] { return selected_worker(); }, "Ewa Lis", "SELECT first_name FROM workers ORDER BY id", {"Anna", "Jan"}},
    });
}

// A worker without tags is deleted once the database has counted his events: a worker clicked while
// the count is on its way stays selected, his buttons enabled.
TEST_F(LateAnswers, AWorkerClickedWhileTheDeletesCountIsOnItsWayStaysSelected) {
    ASSERT_NO_FATAL_FAILURE(start(kLateSeed));
    click(named("nav_workers"));
    click(tag_cell("Ewa Lis"));
    ASSERT_TRUE(caught_up());
    results.hold();
    click(named("delete_button"));
    ASSERT_TRUE(wait_until([&] { return results.waiting() >= 1; }));  // the count's answer
    click(tag_cell("Jan Kowalski"));
    ASSERT_EQ(selected_worker(), "Jan Kowalski");
    results.release();
    ASSERT_TRUE(caught_up());

    EXPECT_EQ(stored("SELECT first_name FROM workers ORDER BY id"), (std::vector<std::string>{"Anna", "Jan"}));
    EXPECT_EQ(selected_worker(), "Jan Kowalski") << "the delete's answer took the selection";
    EXPECT_TRUE(item("edit_button")->isEnabled());
    EXPECT_TRUE(item("delete_button")->isEnabled());
}

}  // namespace
}  // namespace quorv::test

// The database worker's answers that select or clear a row, applied to a real main window: each
// acts on a table only where the user has chosen no row since its command was sent, and on every
// other table as before.
#include "contract/app_window.h"
#include "contract/row_choices.h"
#include "contract/shared_globals.h"
#include "ui_update/window_db_sink.h"
#include "ui_update/window_poster.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace quorv {
namespace {

// The selected row of each table, -1 for none.
struct Selected {
    int workers;
    int tags;
    int events;
    bool operator==(const Selected&) const = default;
};

void PrintTo(const Selected& s, std::ostream* out) {
    *out << "workers " << s.workers << ", tags " << s.tags << ", events " << s.events;
}

struct SelectionAnswers : ::testing::Test {
    void SetUp() override {
        std::string error;
        window = AppWindow::create(error);
        ASSERT_TRUE(window) << error;
        sink = std::make_unique<UiDbSink>(ui_poster(*window));
        UiWorkerRow anna, jan, ewa;
        anna.id = 1;
        jan.id = 2;
        ewa.id = 3;
        workers().set_visible_workers({anna, jan, ewa});
        UiTagRow jans, free;
        jans.tag = "00000000A1";
        jans.worker = "Jan Lis";
        jans.worker_id = 2;
        free.tag = "00000000B2";
        tags().set_visible_tags({jans, free});
        UiEventRow first, second;
        first.id = "1";
        second.id = "2";
        events().set_events({first, second});
    }

    UiWorkers& workers() { return window->global<UiWorkers>(); }
    UiTags& tags() { return window->global<UiTags>(); }
    UiEvents& events() { return window->global<UiEvents>(); }
    Selected selected() {
        return {workers().get_selected_worker_index(), tags().get_selected_tag_index(),
                events().get_selected_event_index()};
    }

    std::unique_ptr<AppWindow> window;
    std::unique_ptr<UiDbSink> sink;
};

TEST_F(SelectionAnswers, AnAnswerLeavesTheRowTheUserChoseSinceItsCommandInEachTable) {
    using Answer = std::function<bool(UiDbSink&, RowChoices)>;
    const struct {
        const char* what;
        Answer answer;
        Selected applied;  // where the answer puts each table's selection when the user chose nothing since
    } answers[] = {
        {"worker deleted", [](UiDbSink& s, RowChoices c) { return s.worker_selection_cleared(c); }, {-1, -1, 0}},
        {"worker edited", [](UiDbSink& s, RowChoices c) { return s.worker_edited({2, {"Jan", "Lis", "", ""}}, c); },
         {1, 1, 0}},
        {"tag added or assigned", [](UiDbSink& s, RowChoices c) { return s.tag_selected("00000000A1", c); },
         {1, 0, 0}},
        {"tag deleted", [](UiDbSink& s, RowChoices c) { return s.tag_selection_cleared(c); }, {0, -1, 0}},
        {"event shown", [](UiDbSink& s, RowChoices c) { return s.event_shown(2, c); }, {0, 1, 1}},
    };
    // The selection the program left, and the row the user then clicks in one table, which the
    // answer keeps (clicking the row already selected counts too).
    const Selected program{0, 1, 0};
    const struct {
        const char* where;
        std::function<void()> choose;
        std::function<void(Selected&)> kept;
    } choices[] = {
        {"nowhere", [] {}, [](Selected&) {}},
        {"the workers", [&] { workers().choose_selected_worker_index(2); }, [](Selected& s) { s.workers = 2; }},
        {"the tags", [&] { tags().choose_selected_tag_index(1); }, [](Selected& s) { s.tags = 1; }},
        {"the events", [&] { events().choose_selected_event_index(0); }, [](Selected& s) { s.events = 0; }},
    };
    for (const auto& answer : answers) {
        for (const auto& choice : choices) {
            SCOPED_TRACE(std::string(answer.what) + ", a row chosen in " + choice.where);
            workers().set_selected_worker_index(program.workers);
            tags().set_selected_tag_index(program.tags);
            events().set_selected_event_index(program.events);
            const RowChoices sent = row_choices(window->globals());
            choice.choose();
            Selected expected = answer.applied;
            choice.kept(expected);
            ASSERT_TRUE(answer.answer(*sink, sent));
            QCoreApplication::processEvents();
            EXPECT_EQ(selected(), expected);
        }
    }
}

}  // namespace
}  // namespace quorv

// The handlers whose command's answer selects or clears a row hand over the user's row choices as
// they were when the user acted: a command sent without them would let its late answer take the
// row the user has chosen since.
#include "contract/row_choices.h"
#include "controller/tag_handlers.h"
#include "controller/worker_handlers.h"
#include "support/handler_rig.h"

#include <gtest/gtest.h>

#include <functional>
#include <variant>
#include <vector>

namespace quorv::controller {
namespace {

template <class Command>
RowChoices choices_of(const db::DbCommand& command) {
    return std::get<Command>(command).choices;
}

struct RowChoicesHandlers : ::testing::Test, test::HandlerWindow {
    UiWorkers& workers = window->global<UiWorkers>();
    UiTags& tags = window->global<UiTags>();

    void SetUp() override {
        ASSERT_TRUE(window) << window_error;
        register_worker_handlers(context);
        register_tag_handlers(context);
    }
    // The user chooses rows in the three tables, each a different number of times, and these are
    // the choices now.
    RowChoices choose_rows() {
        workers.choose_selected_worker_index(0);
        for (int i = 0; i < 2; ++i) tags.choose_selected_tag_index(0);
        for (int i = 0; i < 3; ++i) window->global<UiEvents>().choose_selected_event_index(0);
        return row_choices(window.get());
    }
    void count(qint64 id) { workers.invoke_count_worker_events(id, "Jan", "Kowalski", "", ""); }
    void delete_worker(qint64 id) { workers.invoke_delete_worker(id, "Jan", "Kowalski", "", ""); }
};

TEST_F(RowChoicesHandlers, EachCommandCarriesTheChoicesWhenTheUserActed) {
    struct Case {
        const char* what;
        std::function<void()> act;
        RowChoices (*choices)(const db::DbCommand&);
    };
    const std::vector<Case> cases{
        {"EditWorker", [&] { workers.invoke_edit_worker(7, "Jan", "Lis", "", "", "Jan", "Lis", "Kierowca", "", 1); },
         &choices_of<db::cmd::EditWorker>},
        {"DeleteWorker", [&] { delete_worker(3); }, &choices_of<db::cmd::DeleteWorker>},
        {"AddTag", [&] { tags.invoke_new_tag_action("00000000A1", -1, ""); }, &choices_of<db::cmd::AddTag>},
        {"AssignTag", [&] { tags.invoke_assign_tag("00000000A1", 7, "Jan Lis", 1); }, &choices_of<db::cmd::AssignTag>},
        {"UnassignTag", [&] { tags.invoke_unassign_tag("00000000A1"); }, &choices_of<db::cmd::AssignTag>},
        {"DeleteTag", [&] { tags.invoke_delete_tag("00000000A1"); }, &choices_of<db::cmd::DeleteTag>},
        {"CheckAndDeleteTag", [&] { tags.invoke_check_and_delete_tag("00000000A1"); },
         &choices_of<db::cmd::CheckAndDeleteTag>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RowChoices when_acted = choose_rows();  // more choices each time: none is zero
        c.act();
        const auto commands = sent();
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(c.choices(commands[0]), when_acted);
    }
}

// The delete that follows a worker's count carries the choices of the click that counted him, once;
// another worker's count lends it none.
TEST_F(RowChoicesHandlers, AWorkersDeleteCarriesTheChoicesOfHisCount) {
    const RowChoices at_count_of_3 = choose_rows();
    count(3);
    const RowChoices at_count_of_4 = choose_rows();
    count(4);
    const RowChoices now = choose_rows();
    delete_worker(3);
    delete_worker(3);
    delete_worker(4);
    delete_worker(5);

    std::vector<RowChoices> handed;
    for (const auto& command : sent())
        if (std::holds_alternative<db::cmd::DeleteWorker>(command))
            handed.push_back(choices_of<db::cmd::DeleteWorker>(command));
    EXPECT_EQ(handed, (std::vector<RowChoices>{at_count_of_3, now, at_count_of_4, now}));
}

}  // namespace
}  // namespace quorv::controller

#include "controller/worker_handlers.h"

#include "contract/shared_globals.h"
#include "support/handler_rig.h"
#include "support/log_capture.h"
#include "support/worker_rows.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quorv::controller {
namespace {

using test::worker_row;

std::vector<std::string> names(const RowModel<UiWorkerRow>& model) { return test::full_names(model.rows()); }

struct WorkerHandlers : ::testing::Test, test::HandlerWindow {
    UiWorkers& workers = window->global<UiWorkers>();
    test::LogCapture log;

    void SetUp() override {
        ASSERT_TRUE(window) << window_error;
        register_worker_handlers(context);
    }
};

TEST_F(WorkerHandlers, AddEditAndDeleteLogTheirLineAndSendOneCommandEach) {
    workers.invoke_add_worker("Łukasz", "Żak", "", "Transport");
    workers.invoke_edit_worker(7, "Łukasz", "Żak", "", "Transport", "Łukasz", "Żak-Nowak", "Kierowca", "Transport", 2);
    workers.invoke_delete_worker(3, "Jan", "Kowalski", "Magazynier", "Logistyka");

    const auto commands = sent();
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(std::get<db::cmd::AddWorker>(commands[0]).worker,
              (db::WorkerTexts{"Łukasz", "Żak", "", "Transport"}));
    EXPECT_EQ(std::get<db::cmd::AddWorker>(commands[0]).number, 1) << "the window's first add";
    EXPECT_EQ(workers.get_worker_adds_sent(), 1);
    const auto& edit = std::get<db::cmd::EditWorker>(commands[1]);
    EXPECT_EQ(edit.current, (db::ListedWorker{7, {"Łukasz", "Żak", "", "Transport"}, 2}));
    EXPECT_EQ(edit.updated, (db::WorkerTexts{"Łukasz", "Żak-Nowak", "Kierowca", "Transport"}));
    EXPECT_EQ(edit.number, 1) << "the window's first edit";
    EXPECT_EQ(std::get<db::cmd::DeleteWorker>(commands[2]).worker,
              (db::ListedWorker{3, {"Jan", "Kowalski", "Magazynier", "Logistyka"}}));

    EXPECT_EQ(log.entries(), (std::vector<std::string>{
                                 "[INFO] Adding worker: Łukasz Żak with Position:  and Department: Transport",
                                 "[INFO] Editing worker Łukasz Żak -> Łukasz Żak-Nowak with Position: Kierowca and "
                                 "Department: Transport",
                                 "[INFO] Deleting worker: Jan Kowalski with Position: Magazynier and Department: "
                                 "Logistyka",
                             }));
}

// What a worker command carries of the list it came from: the read, and for a delete the tags.
std::string list_carried(const db::DbCommand& command) {
    if (const auto* count = std::get_if<db::cmd::CountWorkerEvents>(&command))
        return "count " + std::to_string(count->worker.read);
    if (const auto* edit = std::get_if<db::cmd::EditWorker>(&command)) return "edit " + std::to_string(edit->current.read);
    const auto& deleted = std::get<db::cmd::DeleteWorker>(command);
    std::string out = "delete " + std::to_string(deleted.worker.read) + ":";
    for (const std::string& tag : deleted.tags.value_or(std::vector<std::string>{"<none>"})) out += " " + tag;
    return out;
}

// A worker's count and the delete after it go by the list at the count's click: its read, and the
// tags it showed him with. The list may show others by the confirm (another program's change, read
// meanwhile), which the delete must not free. A delete no count came before goes by the list as it
// is; an edit, by the read its popup was opened from.
TEST_F(WorkerHandlers, EachCommandCarriesTheReadOfTheListItCameFrom) {
    UiWorkerRow jan = worker_row("Jan Kowalski", "", "", "00AB12CD34");
    jan.id = 3;
    workers.set_all_workers({jan});
    workers.set_shown_workers_read(4);
    workers.invoke_count_worker_events(3, "Jan", "Kowalski", "", "");
    jan.tags = "00AB12CD34\n00AB12CD99";
    workers.set_all_workers({jan});
    workers.set_shown_workers_read(5);
    workers.invoke_delete_worker(3, "Jan", "Kowalski", "", "");
    workers.invoke_delete_worker(3, "Jan", "Kowalski", "", "");
    workers.invoke_edit_worker(3, "Jan", "Kowalski", "", "", "Janek", "Kowalski", "", "", 4);
    workers.invoke_delete_worker(8, "Ewa", "Lis", "", "");  // not listed

    std::vector<std::string> carried;
    for (const auto& command : sent()) carried.push_back(list_carried(command));
    EXPECT_EQ(carried, (std::vector<std::string>{"count 4", "delete 4: 00AB12CD34", "delete 5: 00AB12CD34 00AB12CD99",
                                                 "edit 4", "delete 5: <none>"}));
}

// An edit's new texts are what his popups open with from its send until its answer: those of the
// last edit of him on its way; none once it is answered, and none of an edit that was never sent.
TEST_F(WorkerHandlers, AnEditIsOnItsWayFromItsSendToItsAnswer) {
    const auto on_its_way = [&](qint64 id) { return workers.invoke_worker_edit_on_its_way(id).join('|').toStdString(); };
    workers.invoke_edit_worker(3, "Jan", "Kowalski", "Magazyn", "", "Jan", "Kowalski", "Magazynier", "", 4);
    workers.invoke_edit_worker(7, "Ewa", "Lis", "", "", "Ewa", "Lis-Nowak", "", "", 4);
    workers.invoke_edit_worker(3, "Jan", "Kowalski", "Magazyn", "", "Janek", "Kowalski", "Magazynier", "", 4);
    std::vector<std::int32_t> numbers;
    for (const auto& command : sent()) numbers.push_back(std::get<db::cmd::EditWorker>(command).number);
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(on_its_way(3), "Janek|Kowalski|Magazynier|");
    EXPECT_EQ(on_its_way(7), "Ewa|Lis-Nowak||");
    EXPECT_EQ(on_its_way(8), "");

    workers.set_worker_edits_answered(2);
    EXPECT_EQ(on_its_way(7), "");
    EXPECT_EQ(on_its_way(3), "Janek|Kowalski|Magazynier|");
    workers.set_worker_edits_answered(3);
    EXPECT_EQ(on_its_way(3), "");

    channel.second = {};  // the database worker has ended
    workers.invoke_edit_worker(3, "Janek", "Kowalski", "Magazynier", "", "Jan", "Kowalski", "Magazynier", "", 5);
    EXPECT_EQ(on_its_way(3), "");
}

// Two edits of Jan on their way, both made on him as first listed. His popups open with the last
// one's texts while the list shows him as the edits found him or as either leaves him; when it shows
// him changed by another program (read before the edits reached the database, which will refuse
// them), they open with him as listed.
TEST_F(WorkerHandlers, AnEditOnItsWayIsShownUnlessTheListShowsAnotherProgramsChange) {
    workers.invoke_edit_worker(3, "Jan", "Kowalski", "", "", "Jan", "Kowalski", "Magazynier", "", 4);
    workers.invoke_edit_worker(3, "Jan", "Kowalski", "", "", "Janek", "Kowalski", "Magazynier", "", 4);
    struct Listed {
        const char* first_name;
        const char* position;
        const char* department;
        const char* shown;
    };
    for (const Listed& listed : {Listed{"Jan", "", "", "Janek|Kowalski|Magazynier|"},
                                 Listed{"Jan", "Magazynier", "", "Janek|Kowalski|Magazynier|"},
                                 Listed{"Janek", "Magazynier", "", "Janek|Kowalski|Magazynier|"},
                                 Listed{"Jan", "", "Biuro", ""}, Listed{"Jan", "Magazynier", "Biuro", ""}}) {
        UiWorkerRow jan = worker_row("", listed.position, listed.department);
        jan.id = 3;
        jan.first_name = listed.first_name;
        jan.last_name = "Kowalski";
        workers.set_all_workers({jan});
        EXPECT_EQ(workers.invoke_worker_edit_on_its_way(3).join('|').toStdString(), listed.shown)
            << listed.first_name << "|" << listed.position << "|" << listed.department;
    }
}

TEST_F(WorkerHandlers, ASendToAnEndedWorkerLogsEveryTimeAndChangesNothing) {
    channel.second = {};  // the database worker has ended
    workers.invoke_add_worker("Anna", "Nowak", "", "");
    workers.invoke_add_worker("Anna", "Nowak", "", "");
    workers.invoke_edit_worker(1, "a", "b", "c", "d", "e", "f", "g", "h", 0);
    workers.invoke_delete_worker(1, "a", "b", "c", "d");

    std::vector<std::string> errors;
    for (const auto& entry : log.entries())
        if (entry.starts_with("[ERROR]")) errors.push_back(entry);
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "[ERROR] Błąd wysyłania AddWorker: kanał zamknięty",
                          "[ERROR] Błąd wysyłania AddWorker: kanał zamknięty",
                          "[ERROR] Błąd wysyłania EditWorker: kanał zamknięty",
                          "[ERROR] Błąd wysyłania DeleteWorker: kanał zamknięty",
                      }));
    EXPECT_EQ(workers.get_visible_workers().rows().size(), 0u);
}

TEST_F(WorkerHandlers, AWorkerExistsOnlyWithAllFourTextsEqual) {
    UiWorkerRow listed = worker_row("Jan Kowalski", "Magazynier", "");
    listed.first_name = "Jan";
    listed.last_name = "Kowalski";
    workers.set_all_workers({listed});
    struct Case {
        const char* first;
        const char* last;
        const char* position;
        const char* department;
        bool exists;
    };
    const Case cases[] = {
        {"Jan", "Kowalski", "Magazynier", "", true},
        {"jan", "Kowalski", "Magazynier", "", false},
        {"Jan", "Kowalski", "Magazynier", "Logistyka", false},
        {"Jan", "Kowalski", "", "", false},
        {"Kowalski", "Jan", "Magazynier", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(workers.invoke_worker_exists(c.first, c.last, c.position, c.department), c.exists)
            << c.first << " " << c.last << " / " << c.position << " / " << c.department;
    EXPECT_EQ(log.count("[WARN] Pracownik już istnieje: Jan Kowalski with Position: Magazynier and Department: "), 1u);
    EXPECT_TRUE(sent().empty());
}

TEST_F(WorkerHandlers, FilterAndSortRefillTheVisibleRowsWithoutSendingAnything) {
    workers.set_all_workers({worker_row("Zenon Lis", "Szef", "Biuro"),
                             worker_row("adam Nowak", "Kierowca", "Transport"),
                             worker_row("Łukasz Żak", "Kierowca", "Biuro", "00AB12CD34")});

    workers.invoke_filter_workers("BIURO");
    EXPECT_EQ(names(workers.get_visible_workers()), (std::vector<std::string>{"Zenon Lis", "Łukasz Żak"}));
    EXPECT_EQ(workers.get_workers_filter(), "") << "the view keeps the filter text itself";

    workers.set_workers_filter("kierowca");
    workers.invoke_sort_workers(0, false);
    EXPECT_EQ(names(workers.get_all_workers()), (std::vector<std::string>{"Łukasz Żak", "adam Nowak", "Zenon Lis"}));
    EXPECT_EQ(names(workers.get_visible_workers()), (std::vector<std::string>{"Łukasz Żak", "adam Nowak"}));

    workers.invoke_sort_workers(0, true);
    EXPECT_EQ(names(workers.get_visible_workers()), (std::vector<std::string>{"adam Nowak", "Łukasz Żak"}));
    EXPECT_TRUE(sent().empty());
}

TEST_F(WorkerHandlers, ResizeWritesTheThreeColumnWidths) {
    workers.invoke_workers_table_resized(1460);
    EXPECT_FLOAT_EQ(workers.get_workers_col_width_a(), 360);
    EXPECT_FLOAT_EQ(workers.get_workers_col_width_b(), 240);
    EXPECT_FLOAT_EQ(workers.get_workers_col_width_c(), 240);
}

TEST_F(WorkerHandlers, CheckWorkerFormFiltersTheText) {
    EXPECT_EQ(workers.invoke_check_worker_form("Anna-Maria O'Brien, 2."), "Anna-Maria OBrien 2.");
}

}  // namespace
}  // namespace quorv::controller

/*
 * Calls the tag callbacks of a real window's globals and checks what the handlers make of them:
 * the commands put on the database channel, the log lines and the visible rows. The fixture
 * registers the handlers before each test, and a test then sets the list, invokes callbacks and
 * reads the results. Reading the sent commands also takes them off the channel, so each read shows
 * just those since the last one. Changes to a tag also depend on the list and on earlier calls,
 * which makes the order of the calls part of several tests.
 */
#include "controller/tag_handlers.h"

#include "support/handler_rig.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quorv::controller {
namespace {

// The worker's id keeps its default here, so these rows suit the tests that look at texts and
// order only.
UiTagRow tag_row(std::string tag, std::string worker = {}) { return UiTagRow{std::move(tag), std::move(worker), false}; }

// Keeps the model's order, so comparing the result checks the sort as well as the filter.
std::vector<std::string> tags_of(const RowModel<UiTagRow>& model) {
    std::vector<std::string> out;
    for (const auto& row : model.rows()) out.push_back(row.tag);
    return out;
}

// The base class is built before the members, so the window exists when the reference to its tags
// global is bound.
struct TagHandlers : ::testing::Test, test::HandlerWindow {
    UiTags& tags = window->global<UiTags>();
    test::LogCapture log;

    // The window is checked here and not in a constructor, because a fatal assertion needs a
    // function that returns void.
    void SetUp() override {
        ASSERT_TRUE(window) << window_error;
        register_tag_handlers(context);
    }
};

struct AddCase {
    const char* typed;
    const char* sent;  // nullptr: skipped
};

TEST_F(TagHandlers, AddSendsOnlyTenUpperCaseHexDigitsNotAllZero) {
    // The last four digits-and-letters cases fail for different reasons: "123456789" has nine
    // characters and "123456789AB" eleven, while those with a space, "G" or "Ą" have ten and fail
    // by the character itself. Lower-case digits are accepted and sent in upper case.
    const AddCase cases[] = {
        {"00000000A1", "00000000A1"},
        {"0a1b2c3d4e", "0A1B2C3D4E"},
        {"0000000000", nullptr},
        {"123456789", nullptr},
        {"123456789AB", nullptr},
        {"12345 789A", nullptr},
        {"12345G789A", nullptr},
        {"12345Ą789A", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        // The whole log is compared for each case, so the lines of the case before must go.
        log.clear();
        tags.invoke_new_tag_action(QString::fromUtf8(c.typed), 7, "Anna Nowak");
        const auto commands = sent();
        if (c.sent) {
            ASSERT_EQ(commands.size(), 1u) << c.typed;
            // std::get throws when the variant holds another command, so a wrong kind of command
            // fails the test here.
            const auto& add = std::get<db::cmd::AddTag>(commands[0]);
            EXPECT_EQ(add.token, c.sent);
            EXPECT_EQ(add.worker_id, 7);
            EXPECT_EQ(add.worker_name, "Anna Nowak");
            EXPECT_EQ(log.entries(), std::vector<std::string>{"[INFO] Adding token: " + std::string(c.sent) +
                                                              " assigned to Anna Nowak"});
        } else {
            EXPECT_TRUE(commands.empty()) << c.typed;
            // A skipped number is logged just as typed, without the change to upper case.
            EXPECT_EQ(log.entries(), std::vector<std::string>{"[INFO] Skipping invalid token: " + std::string(c.typed)});
        }
    }
}

// The id -1 stands for no worker and becomes an empty optional, while the worker's name is still
// sent as an empty text. An unassign differs: it carries no name at all.
TEST_F(TagHandlers, AddWithoutWorkerSendsNoWorkerIdAndAnEmptyWorkerText) {
    tags.invoke_new_tag_action("00AB12CD34", -1, "");
    const auto commands = sent();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(std::get<db::cmd::AddTag>(commands[0]).worker_id, std::nullopt);
    EXPECT_EQ(std::get<db::cmd::AddTag>(commands[0]).worker_name, "");
    EXPECT_EQ(log.entries(), std::vector<std::string>{"[INFO] Adding token: 00AB12CD34 assigned to "});
}

TEST_F(TagHandlers, AssignUnassignCheckAndDeleteLogTheirLineAndSendOneCommandEach) {
    // The last argument is the number of the tags read that the assign popup was opened from.
    tags.invoke_assign_tag("00AB12CD34", 12, "Łukasz Żak", 1);
    tags.invoke_unassign_tag("00AB12CD34");
    tags.invoke_check_and_delete_tag("0000000001");
    tags.invoke_delete_tag("0000000002");

    const auto commands = sent();
    ASSERT_EQ(commands.size(), 4u);
    const auto& assign = std::get<db::cmd::AssignTag>(commands[0]);
    EXPECT_EQ(assign.token, "00AB12CD34");
    EXPECT_EQ(assign.worker_id, 12);
    EXPECT_EQ(assign.worker_name, "Łukasz Żak");
    EXPECT_TRUE(assign.assign);
    // Unassigning uses the same command type as assigning; the false flag and the two empty
    // optionals tell them apart.
    const auto& unassign = std::get<db::cmd::AssignTag>(commands[1]);
    EXPECT_EQ(unassign.token, "00AB12CD34");
    EXPECT_EQ(unassign.worker_id, std::nullopt);
    EXPECT_EQ(unassign.worker_name, std::nullopt);
    EXPECT_FALSE(unassign.assign);
    EXPECT_EQ(std::get<db::cmd::CheckAndDeleteTag>(commands[2]).token, "0000000001");
    EXPECT_EQ(std::get<db::cmd::DeleteTag>(commands[3]).token, "0000000002");

    EXPECT_EQ(log.entries(), (std::vector<std::string>{
                                 "[INFO] Assigning token: 00AB12CD34 to Łukasz Żak",
                                 "[INFO] Unassigning token: 00AB12CD34",
                                 "[INFO] Sprawdzanie możliwości usunięcia znacznika: 0000000001",
                                 "[INFO] Deleting token: 0000000002",
                             }));
}

// The worker a tag change carries as listed.
std::optional<db::ListedOwner> listed_of(const db::DbCommand& command) {
    if (const auto* assign = std::get_if<db::cmd::AssignTag>(&command)) return assign->listed;
    if (const auto* check = std::get_if<db::cmd::CheckAndDeleteTag>(&command)) return check->listed;
    // Throws for a command that is none of the three, so an unexpected one cannot pass as a change
    // without a listed worker.
    return std::get<db::cmd::DeleteTag>(command).listed;
}

// Each tag change carries the worker the list showed the tag with at the click, and the read of the
// tags the list was made from; the question's delete, the one of the check that opened it, though
// the list shows another since; the assign popup's, a free tag in the read its popup was opened
// from. A tag the list does not show carries none.
TEST_F(TagHandlers, EachChangeCarriesTheWorkerTheListShowedTheTagWith) {
    UiTagRow jans{"0012AB34CD", "Jan Kowalski", false, 1};
    const UiTagRow free{"00000000F1", "", false, -1};
    tags.set_all_tags({jans, free});
    tags.set_shown_tags_read(3);
    tags.invoke_unassign_tag("0012AB34CD");
    // Besides sending the check, this keeps worker 1 and read 3 for the delete that may follow.
    tags.invoke_check_and_delete_tag("0012AB34CD");
    // A check of another tag in between must not displace what was kept for the first one.
    tags.invoke_check_and_delete_tag("00000000F1");
    jans.worker = "Zofia Wiśniewska";  // another program's change, read while the question is open
    jans.worker_id = 2;
    tags.set_all_tags({jans, free});
    tags.set_shown_tags_read(4);
    // Carries worker 1 and read 3 from the check, though the list now shows worker 2 from read 4.
    // That uses up the kept pair, so the next delete of the same tag takes worker 2 and read 4
    // from the list.
    tags.invoke_delete_tag("0012AB34CD");  // the question's
    tags.invoke_delete_tag("0012AB34CD");  // one no check opened
    // The tag is free in the list, and the read sent is the 3 passed in, not the current 4.
    tags.invoke_assign_tag("00000000F1", 1, "Jan Kowalski", 3);  // its popup opened before the read
    tags.invoke_unassign_tag("00000000A9");

    std::vector<std::optional<db::ListedOwner>> carried;
    for (const auto& command : sent()) carried.push_back(listed_of(command));
    const db::ListedOwner jan{1, 3};
    // A listed tag without a worker carries a read number and no worker id. This differs from a
    // tag missing from the list, for which the whole optional is empty.
    const db::ListedOwner nobody{std::nullopt, 3};
    EXPECT_EQ(carried, (std::vector<std::optional<db::ListedOwner>>{jan, jan, nobody, jan, db::ListedOwner{2, 4},
                                                                    nobody, std::nullopt}));
}

// A double press on "Usuń przypisanie" lands while the list still shows the tag's worker: it sends
// one unassign.
TEST_F(TagHandlers, ADoublePressOnUnassignSendsOneUnassign) {
    tags.set_all_tags({UiTagRow{"0012AB34CD", "Jan Kowalski", false, 1}, UiTagRow{"00000000F1", "Ewa Lis", false, 2}});
    tags.invoke_unassign_tag("0012AB34CD");
    tags.invoke_unassign_tag("0012AB34CD");
    // The guard against a second press works per tag: another tag's unassign still goes out right
    // after the dropped one.
    tags.invoke_unassign_tag("00000000F1");

    std::vector<std::string> unassigned;
    for (const auto& command : sent()) unassigned.push_back(std::get<db::cmd::AssignTag>(command).token);
    EXPECT_EQ(unassigned, (std::vector<std::string>{"0012AB34CD", "00000000F1"}));
    EXPECT_TRUE(log.contains("[INFO] Pominięto drugie naciśnięcie „Usuń przypisanie” znacznika 0012AB34CD"));
}

TEST_F(TagHandlers, ASendToAnEndedWorkerIsLoggedUnderTheCommandsName) {
    // Replacing the receiving end closes the channel, so each send below fails and the handler has
    // to report it.
    channel.second = {};  // the database worker has ended
    tags.invoke_new_tag_action("00AB12CD34", -1, "");
    tags.invoke_assign_tag("00AB12CD34", 7, "Anna Nowak", 1);
    // Assigning and unassigning share one command type, yet the error must name UnassignTag, so
    // the name cannot come from the type alone.
    tags.invoke_unassign_tag("00AB12CD34");
    tags.invoke_check_and_delete_tag("00AB12CD34");
    tags.invoke_delete_tag("00AB12CD34");

    std::vector<std::string> errors;
    // Only the errors are compared; the lines the handlers log about the action itself do not
    // matter here.
    for (const auto& entry : log.entries())
        if (entry.starts_with("[ERROR]")) errors.push_back(entry);
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "[ERROR] Błąd wysyłania AddTag: kanał zamknięty",
                          "[ERROR] Błąd wysyłania AssignTag: kanał zamknięty",
                          "[ERROR] Błąd wysyłania UnassignTag: kanał zamknięty",
                          "[ERROR] Błąd wysyłania CheckAndDeleteTag: kanał zamknięty",
                          "[ERROR] Błąd wysyłania DeleteTag: kanał zamknięty",
                      }));
}

struct ListCase {
    const char* name;
    std::vector<UiTagRow> all;
    const char* filter;
    // Column 0 sorts by the tag's number and column 1 by the worker's name.
    int sort_column;  // -1: filter only
    bool ascending;
    std::vector<std::string> visible;
};

TEST_F(TagHandlers, FilterAndSortRebuildTheVisibleRowsWithoutSendingAnything) {
    // Two rows share the worker "adam Lis", A1 before D1, to show whether a sort keeps equal keys
    // in order. "Adam Nowak" differs in case, which the filter ignores and the sort does not: "A"
    // comes before "a", and "Ł" after both.
    const std::vector<UiTagRow> mixed = {tag_row("00000000B1", "Łukasz Żak"), tag_row("00000000A1", "adam Lis"),
                                         tag_row("0000000001", ""), tag_row("00000000C1", "Adam Nowak"),
                                         tag_row("00000000D1", "adam Lis")};
    const ListCase cases[] = {
        {"empty filter keeps every row", mixed, "", -1, true,
         {"00000000B1", "00000000A1", "0000000001", "00000000C1", "00000000D1"}},
        {"lower-case letters find the number", {tag_row("00000A1B22"), tag_row("0000000A1C")}, "a1b", -1, true,
         {"00000A1B22"}},
        {"a worker's name finds all of his tags", mixed, "ADAM L", -1, true, {"00000000A1", "00000000D1"}},
        {"an unassigned tag matches by its number only", mixed, "0000000001", -1, true, {"0000000001"}},
        {"Polish letters match in any case", mixed, "łUK", -1, true, {"00000000B1"}},
        {"worker ascending: unassigned first, upper before lower before Ł, equal keys stay", mixed, "", 1, true,
         {"0000000001", "00000000C1", "00000000A1", "00000000D1", "00000000B1"}},
        {"worker descending keeps equal keys in their order", mixed, "", 1, false,
         {"00000000B1", "00000000A1", "00000000D1", "00000000C1", "0000000001"}},
        {"tag ascending: digits before letters",
         {tag_row("00000000F0"), tag_row("0000000090"), tag_row("00000000A0"), tag_row("0000000010")}, "", 0, true,
         {"0000000010", "0000000090", "00000000A0", "00000000F0"}},
        {"the stored filter stays after a sort", mixed, "adam", 0, false, {"00000000D1", "00000000C1", "00000000A1"}},
    };
    for (const auto& c : cases) {
        tags.set_all_tags(c.all);
        // A sort gets no filter text and reads the stored one, so it is set before either
        // callback. In the last case "adam" leaves A1, C1 and D1, which the descending sort by
        // number shows as D1, C1, A1.
        tags.set_tags_filter(QString::fromUtf8(c.filter));
        if (c.sort_column < 0) {
            tags.invoke_filter_tags(QString::fromUtf8(c.filter));
        } else {
            tags.invoke_sort_tags(c.sort_column, c.ascending);
            // Filtering narrows the visible rows only: in the last case three are visible while
            // the full list keeps its five.
            EXPECT_EQ(tags.get_all_tags().rows().size(), c.all.size()) << c.name;
        }
        EXPECT_EQ(tags_of(tags.get_visible_tags()), c.visible) << c.name;
    }
    EXPECT_TRUE(sent().empty());
}

TEST_F(TagHandlers, NewTagDoneRunsTheRefreshTimerAgain) {
    // The timer is stopped first, so that finding it running below can only be the callback's
    // work.
    window->set_refresh_timer_running(false);
    window->global<UiReadState>().invoke_new_tag_done();
    EXPECT_TRUE(window->get_refresh_timer_running());
    EXPECT_TRUE(sent().empty());
}

TEST_F(TagHandlers, FilterLeavesTheStoredFilterTextToTheView) {
    tags.set_all_tags({tag_row("00000000A1"), tag_row("00000000B1")});
    // The filter works from the text passed in and matches "b1" with the upper-case number. It
    // must not write that text back, since the stored filter belongs to the view.
    tags.invoke_filter_tags("b1");
    EXPECT_EQ(tags_of(tags.get_visible_tags()), std::vector<std::string>{"00000000B1"});
    EXPECT_EQ(tags.get_tags_filter(), "");
}

}  // namespace
}  // namespace quorv::controller

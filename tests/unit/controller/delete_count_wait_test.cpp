// "Usuń" of a recorder or a worker waits for the database's count of what goes with it, in the real
// window: a question whose count comes after its short wait, and a page left before the count.
#include "controller/recorder_list_handlers.h"
#include "events_fixture.h"
#include "stamped_presses.h"
#include "support/child_items.h"
#include "support/db_caught_up.h"
#include "support/held_results.h"
#include "support/queued_work.h"

#include <QMetaObject>
#include <QQuickItem>

#include <functional>
#include <string>
#include <vector>

namespace quorv::test {
namespace {

const char* const kWorkers = "SELECT first_name || ' ' || last_name FROM workers ORDER BY id";
const char* const kRecorders = "SELECT mac FROM devices ORDER BY mac";

struct DeleteCountWaitTest : ViewsWindow {
    HeldResults results;

    void SetUp() override {
        ViewsWindow::SetUp();
        wrap_db_results = [this](PostToUi post) { return results.wrap(std::move(post)); };
    }
    void start_with_recorders() {
        ASSERT_NO_FATAL_FAILURE(start(kEventsSeed));
        controller::register_recorder_list_handlers(context);
        app->global<UiDevices>().set_startup_flag_a(true);
        app->global<UiDevices>().set_startup_flag_b(true);
    }
    QQuickItem* recorder_delete_button(const char* mac) {
        QQuickItem* button = nullptr;
        wait_until([&] {
            for (QObject* card : of_type("DeviceCard"))
                if (card->property("mac").toString() == mac) button = visible_child(card, "delete_button");
            return button != nullptr;
        });
        return present(button, std::string("delete button of ") + mac);
    }
    QQuickItem* worker_delete_button(const char* worker) {
        click(tag_cell(worker));
        return item("delete_button");
    }
};

// A count held back past the question's short wait: the question opens saying that all the events
// go, and says how many once the count comes.
TEST_F(DeleteCountWaitTest, AQuestionWhoseCountComesAfterItsWaitShowsTheCountOnceItComes) {
    ASSERT_NO_FATAL_FAILURE(start_with_recorders());
    const struct {
        const char* what;
        const char* page;
        std::function<QQuickItem*()> delete_button;
        const char* question;
        const char* line;  // what shows the count
        QString all_events;
        QString counted;
    } cases[] = {
        {"a recorder", "nav_devices", [&] { return recorder_delete_button("AA:00:00:00:00:02"); }, "DeleteDevicePopup",
         "events_line", "Zostaną usunięte także wszystkie zdarzenia z tego rejestratora.",
         "Zostaną usunięte także 4 zdarzenia z tego rejestratora."},
        {"a worker with a tag", "nav_workers", [&] { return worker_delete_button("Jan Kowalski"); }, "DeleteWorkerPopup",
         "warning_text",
         "Zostanie usunięty pracownik oraz wszystkie jego przypisania znaczników RFID oraz wszystkie jego zdarzenia "
         "dodane ręcznie.",
         "Zostanie usunięty pracownik oraz wszystkie jego przypisania znaczników RFID oraz 3 zdarzenia dodane ręcznie."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        click(named(c.page));
        QQuickItem* button = c.delete_button();
        ASSERT_TRUE(db_caught_up(*app, db));
        results.hold();
        click(button);
        const bool asked = wait_until([&] { return open_popup(c.question) != nullptr && named(c.line) != nullptr; });
        const QString first_words = text_of(c.line);
        results.release();
        ASSERT_TRUE(asked) << "asked without the count";
        EXPECT_EQ(first_words, c.all_events);
        EXPECT_TRUE(wait_until([&] { return text_of(c.line) == c.counted; })) << text_of(c.line).toStdString();
        key(Qt::Key_Escape);
        ASSERT_TRUE(wait_until([&] { return open_popup(c.question) == nullptr; }));
    }
}

// "Usuń", then another page before the count comes, either before the count is asked or while it
// is awaited: the delete is dropped, no question opens over the other page, nothing is deleted, and
// the log says why. Back on the page, "Usuń" acts as always.
TEST_F(DeleteCountWaitTest, LeavingThePageBeforeTheCountComesDropsTheDelete) {
    ASSERT_NO_FATAL_FAILURE(start_with_recorders());
    const struct {
        const char* what;
        const char* page;  // its navigation entry
        std::function<QQuickItem*()> delete_button;
        const char* question;
        const char* dropped;  // the log line
        const char* stored_sql;
        std::vector<std::string> stored_after_delete;  // when "Usuń" acts at once; else nothing goes
        bool counted_first = false;  // the page is left once the count is asked, its answer held back
    } cases[] = {
        {"a recorder", "nav_devices", [&] { return recorder_delete_button("AA:00:00:00:00:02"); }, "DeleteDevicePopup",
         "[INFO] Pominięto usunięcie urządzenia AA:00:00:00:00:02: widok opuszczono przed policzeniem jego zdarzeń",
         kRecorders, {}},
        {"a recorder whose count is awaited", "nav_devices",
         [&] { return recorder_delete_button("AA:00:00:00:00:02"); }, "DeleteDevicePopup",
         "[INFO] Pominięto usunięcie urządzenia AA:00:00:00:00:02: widok opuszczono przed policzeniem jego zdarzeń",
         kRecorders, {}, true},
        {"a worker with a tag", "nav_workers", [&] { return worker_delete_button("Jan Kowalski"); }, "DeleteWorkerPopup",
         "[INFO] Pominięto usunięcie pracownika Jan Kowalski: widok opuszczono przed policzeniem jego zdarzeń", kWorkers,
         {}},
        {"a worker without tags", "nav_workers", [&] { return worker_delete_button("Ewa Lis"); }, nullptr,
         "[INFO] Pominięto usunięcie pracownika Ewa Lis: widok opuszczono przed policzeniem jego zdarzeń", kWorkers,
         {"Anna Nowak", "Jan Kowalski"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        click(named(c.page));
        QQuickItem* button = c.delete_button();
        ASSERT_TRUE(db_caught_up(*app, db));
        const std::vector<std::string> stored_before = stored_column(c.stored_sql);
        log.clear();
        if (c.counted_first) {
            // "Usuń", whose handling asks for the count at the turn after it; another page, posted
            // as "Usuń" is handled, so it comes after the count is asked and before the question's
            // short wait can end.
            results.hold();
            post_stamped_press(window, PressBy::pointer, button, 1000);
            const QQuickItem* other_page = item("nav_tags");
            QMetaObject::invokeMethod(
                window, [this, other_page] { post_stamped_press(window, PressBy::pointer, other_page, 1100); },
                Qt::QueuedConnection);
            ASSERT_TRUE(queued_work_done());
            results.release();
        } else {
            // "Usuń", then at once another page: both are handled before the count can come.
            post_stamped_press(window, PressBy::pointer, button, 1000);
            post_stamped_press(window, PressBy::pointer, item("nav_tags"), 1100);
            ASSERT_TRUE(queued_work_done());
        }
        ASSERT_TRUE(db_caught_up(*app, db)) << "the count has come";
        EXPECT_TRUE(log.contains(c.dropped));
        EXPECT_EQ(open_popup("DeleteDevicePopup"), nullptr);
        EXPECT_EQ(open_popup("DeleteWorkerPopup"), nullptr);
        EXPECT_EQ(stored_column(c.stored_sql), stored_before) << "nothing deleted";

        click(named(c.page));
        click(c.delete_button());
        if (c.question) {
            ASSERT_TRUE(wait_until([&] { return open_popup(c.question) != nullptr; })) << "asked again";
            key(Qt::Key_Escape);
            ASSERT_TRUE(wait_until([&] { return open_popup(c.question) == nullptr; }));
        } else {
            EXPECT_TRUE(wait_until([&] { return stored_column(c.stored_sql) == c.stored_after_delete; }))
                << "deleted at once";
        }
    }
}

}  // namespace
}  // namespace quorv::test

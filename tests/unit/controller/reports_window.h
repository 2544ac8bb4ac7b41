#pragma once

// The real main window on the reports page under offscreen, with the real database worker on a
// fixture of three workers (one with a first name alone) and events of 512 and 513 recorders, and
// the report handlers installed. Clicks and keys go to the window.
#include "controller/handler_context.h"
#include "controller/report_handlers.h"
#include "db/sqlite.h"
#include "support/log_capture.h"
#include "support/page_window.h"
#include "support/user_folders.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace quorv::test {

inline const char* const kReportsFixture =
    "INSERT INTO workers (first_name, last_name, position, department) VALUES"
    " ('Jan', 'Kowalski', '', ''), ('Anna', 'Nowak', '', ''), ('Ewa', '', '', '');"
    "INSERT INTO cards (token, worker_id) VALUES ('111', 1), ('222', 2), ('333', 3);"
    "INSERT INTO devices (mac, alias, model_number, connection) VALUES"
    " ('AA:00:00:00:00:01', 'Hala', 513, 2), ('AA:00:00:00:00:02', 'Biuro', 512, 1);"
    "INSERT INTO events (card_id, device_id, occurred_at, event_type, event_marker, event_source) VALUES"
    " (1, 1, '2025-03-03T08:00:00Z', 'RFID', 'Start', 'USB'),"
    " (1, 1, '2025-03-03T16:00:00Z', 'RFID', 'Stop', 'USB'),"
    " (1, 1, '2025-03-04T07:00:00Z', 'RFID', 'Start', 'USB'),"
    " (1, 1, '2025-03-04T12:30:00Z', 'RFID', 'Stop', 'USB'),"
    " (1, 1, '2025-03-07T09:00:00Z', 'PowerON', '', 'USB'),"
    " (3, 1, '2025-03-05T06:00:00Z', 'RFID', 'Start', 'USB'),"
    " (3, 1, '2025-03-05T16:00:00Z', 'RFID', 'Stop', 'USB'),"
    " (2, 2, '2025-03-06T07:00:00Z', 'RFID', 'NA', 'USB'),"
    " (2, 2, '2025-03-06T15:00:00Z', 'RFID', 'NA', 'USB');";

inline bool wait_until(const std::function<bool()>& done) { return QTest::qWaitFor(done, 5000); }

class ReportsWindow : public UserFolders, protected PageWindow {
protected:
    QQuickWindow* window = nullptr;
    QQuickItem* page = nullptr;
    // Noon UTC of 10-04-2025: that day in local time.
    std::chrono::system_clock::time_point now =
        std::chrono::sys_days(std::chrono::year(2025) / 4 / 10) + std::chrono::hours(12);
    int reloads = 0;  // UiEvents.reload_events, whose handler is the events view's
    LogCapture log;
    std::string extra_rows;  // SQL run on the fixture before the window opens
    controller::HandlerContext context;  // the report handlers' (a test may register more on it)
    std::function<PostToUi(PostToUi)> wrap_db_results;  // set before start(): what the worker posts goes through it

    UiReports& reports() { return app->global<UiReports>(); }
    UiEvents& events() { return app->global<UiEvents>(); }

    // Seeds the database, opens the window on the reports page and waits for the first snapshot.
    void start(const char* scheme = "dark") {
        ASSERT_NO_FATAL_FAILURE(seed_database(home() / "Documents", kReportsFixture + extra_rows));
        ASSERT_NO_FATAL_FAILURE(load_window(scheme));
        start_db_worker(home() / "Documents", wrap_db_results);
        context.db = db;
        context.window = app.get();
        context.now = [this] { return now; };
        controller::register_report_handlers(context);
        events().on_reload_events([this] { ++reloads; });
        events().set_start_date({1, 3, 2025});
        events().set_end_date({31, 3, 2025});
        app->set_current_page(static_cast<int>(Page::Reports));
        window = app->window();
        ASSERT_NO_FATAL_FAILURE(show_window());
        ASSERT_TRUE(wait_until([&] { return events().get_worker_names().size() >= 3; }));
        auto pages = of_type("ReportsPage");
        ASSERT_EQ(pages.size(), 1u);
        page = qobject_cast<QQuickItem*>(pages.front());
    }
    void TearDown() override {
        close_window();
        UserFolders::TearDown();
    }

    // Confirms a choice as the worker popup's Choose does: the shared flags, then the handler.
    void choose(const QStringList& names) {
        QList<int> flags;
        for (const QString& name : events().get_worker_names()) flags << (names.contains(name) ? 1 : 0);
        events().set_selected_workers(flags);
        reports().invoke_confirm_worker_selection(events().get_selected_workers());
    }
    // Ticks exactly the workers of these ids in the page's worker popup and confirms with Choose.
    void choose_ids(const std::set<int>& ids) {
        click(named("workers_field"));
        QObject* popup = nullptr;
        ASSERT_TRUE(wait_until([&] {
            for (QObject* o : of_type("WorkerMultiSelectPopup"))
                if (o->property("opened").toBool()) popup = o;
            return popup != nullptr;
        }));
        const QList<int> listed = reports().get_report_worker_ids();
        for (QObject* row : of_type("WorkerSelectRow")) {
            const int index = row->property("index").toInt();
            if (ids.contains(listed.value(index, -1)) != row->property("checked").toBool())
                click(qobject_cast<QQuickItem*>(row));
        }
        click(popup->findChild<QQuickItem*>("confirm_button"));
    }
    // The visible row cell showing the text (the list keeps hidden cells for reuse).
    QQuickItem* shown_cell(const QString& text) {
        for (QObject* o : of_type("TableRowCell"))
            if (auto* item = qobject_cast<QQuickItem*>(o); item->isVisible() && o->property("text").toString() == text)
                return item;
        return nullptr;
    }
    std::vector<std::string> shown_workers() {
        std::vector<std::string> out;
        for (const auto& row : reports().get_report_rows().rows()) out.push_back(row.worker);
        return out;
    }
    std::string stored(const char* sql) {
        auto conn = db::Database::open(db::database_path(home() / "Documents"));
        EXPECT_TRUE(conn.ok());
        auto stmt = conn->prepare(sql);
        EXPECT_TRUE(stmt.ok());
        auto row = stmt->step();
        return row.ok() && *row ? stmt->text(0) : std::string();
    }
};

}  // namespace quorv::test

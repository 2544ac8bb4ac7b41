#pragma once

// The real main window on the reports page under offscreen, with the real database worker on a
// fixture of three workers (one with a first name alone) and events of 512 and 513 recorders, and
// the report handlers installed. Clicks and keys go to the window.
#include "contract/app_window.h"
#include "controller/report_handlers.h"
#include "db/db_worker.h"
#include "db/open_database.h"
#include "db/schema.h"
#include "db/sqlite.h"
#include "support/log_capture.h"
#include "support/quick_driver.h"
#include "support/user_folders.h"
#include "ui_update/window_db_sink.h"
#include "ui_update/window_poster.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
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

class ReportsWindow : public UserFolders, protected QuickDriver {
protected:
    std::unique_ptr<AppWindow> app;
    db::DbSender db;
    QThread* db_thread = nullptr;
    QQuickWindow* window = nullptr;
    QQuickItem* page = nullptr;
    std::chrono::year_month_day today = std::chrono::year(2025) / 4 / 10;
    int reloads = 0;  // UiEvents.reload_events, whose handler is the events view's
    LogCapture log;

    UiReports& reports() { return app->global<UiReports>(); }
    UiEvents& events() { return app->global<UiEvents>(); }

    // Seeds the database, opens the window on the reports page and waits for the first snapshot.
    void start(const char* scheme = "dark") {
        qputenv("QUORV_COLOR_SCHEME", scheme);
        {
            auto conn = db::open_database(db::database_path(home() / "Documents"));
            ASSERT_TRUE(conn.ok());
            ASSERT_TRUE(conn->exec(kReportsFixture).ok());
        }
        std::string error;
        app = AppWindow::create(error);
        ASSERT_TRUE(app) << error;
        auto worker = db::spawn_db_worker(std::make_shared<UiDbSink>(ui_poster(*app)), home() / "Documents");
        db = worker.sender;
        db_thread = worker.thread;
        controller::register_report_handlers(app->globals(), db, [this] { return today; });
        events().on_reload_events([this] { ++reloads; });
        events().set_start_date({1, 3, 2025});
        events().set_end_date({31, 3, 2025});
        app->set_current_page(static_cast<int>(Page::Reports));
        window = app->window();
        set_window(window);
        app->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        ASSERT_TRUE(wait_until([&] { return events().get_worker_names().size() == 3; }));
        auto pages = of_type("ReportsPage");
        ASSERT_EQ(pages.size(), 1u);
        page = qobject_cast<QQuickItem*>(pages.front());
    }
    void TearDown() override {
        if (db_thread) {
            static_cast<void>(db.send(db::cmd::Shutdown{}));
            db_thread->wait(5000);
        }
        QCoreApplication::sendPostedEvents();
        app.reset();
        qunsetenv("QUORV_COLOR_SCHEME");
        UserFolders::TearDown();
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

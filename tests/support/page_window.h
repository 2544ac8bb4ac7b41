#pragma once

// The real main window of the page tests, shown under offscreen and driven by pointer and keys,
// with the real database worker behind it where a rig starts one, and the one tear-down of both.
#include "contract/app_window.h"
#include "db/db_worker.h"
#include "db/open_database.h"
#include "db/schema.h"
#include "support/quick_driver.h"
#include "ui_update/window_db_sink.h"
#include "ui_update/window_poster.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace quorv::test {

class PageWindow : public QuickDriver {
public:
    std::unique_ptr<AppWindow> app;
    db::DbSender db;
    QThread* db_thread = nullptr;

    // Runs `sql` on quorv.db below `documents`, made when missing, as another program would.
    static void seed_database(const std::filesystem::path& documents, const std::string& sql) {
        auto conn = db::open_database(db::database_path(documents));
        ASSERT_TRUE(conn.ok());
        if (!sql.empty()) {
            ASSERT_TRUE(conn->exec(sql).ok()) << sql;
        }
    }
    // Loads the window, in the colour scheme QUORV_COLOR_SCHEME names when `scheme` is given.
    void load_window(const char* scheme = nullptr) {
        if (scheme) ::setenv("QUORV_COLOR_SCHEME", scheme, 1);
        std::string error;
        app = AppWindow::create(error);
        ASSERT_TRUE(app) << error;
    }
    // The database worker on quorv.db below `documents`, its results posted to the window (through
    // `wrap` where given, which may hold them back).
    void start_db_worker(const std::filesystem::path& documents, const std::function<PostToUi(PostToUi)>& wrap = {}) {
        PostToUi post = ui_poster(*app);
        if (wrap) post = wrap(std::move(post));
        auto worker = db::spawn_db_worker(std::make_shared<UiDbSink>(std::move(post)), documents);
        db = worker.sender;
        db_thread = worker.thread;
    }
    void show_window() {
        set_window(app->window());
        app->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(app->window()));
        // The pointer enters the new window at its corner: otherwise it stands where an earlier
        // test of this process left it, and a row under that place stays hovered whatever moves follow.
        QTest::mouseMove(app->window(), QPoint(1, 1));
    }
    // The text of the visible item with that object name, or a note that there is none.
    QString text_of(const char* name) const {
        QQuickItem* item = named(name);
        return item ? item->property("text").toString() : QString("<missing %1>").arg(name);
    }
    // The tear-down: the database worker stops, the closures posted for the window run, the window
    // closes and the colour scheme is the platform's again.
    void close_window() {
        if (db_thread) {
            static_cast<void>(db.send(db::cmd::Shutdown{}));
            EXPECT_TRUE(db_thread->wait(30000)) << "the database worker never stopped";
            db_thread = nullptr;
        }
        QCoreApplication::sendPostedEvents();
        app.reset();
        ::unsetenv("QUORV_COLOR_SCHEME");
    }
};

}  // namespace quorv::test

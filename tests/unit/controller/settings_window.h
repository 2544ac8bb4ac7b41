#pragma once

// The real main window on the settings view with the real database worker, a user folder of its
// own and the program's pl.json beside a second language file: the rig of the settings tabs' tests.
#include "contract/app_window.h"
#include "controller/handler_context.h"
#include "db/date_texts.h"
#include "db/db_worker.h"
#include "db/open_database.h"
#include "db/schema.h"
#include "settings/settings_ui.h"
#include "support/log_capture.h"
#include "support/quick_driver.h"
#include "support/user_folders.h"
#include "ui_update/window_db_sink.h"
#include "ui_update/window_poster.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace quorv::test {

inline bool settings_wait(const std::function<bool()>& done) { return QTest::qWaitFor(done, 5000); }

struct SettingsWindow : UserFolders, QuickDriver {
    LogCapture log;
    std::unique_ptr<AppWindow> app;
    db::DbSender db;
    QThread* db_thread = nullptr;
    controller::HandlerContext context;  // what the handlers were given

    // pl.json of the program and xx.json holding `second_language` (a JSON object's text).
    void add_languages(const std::string& second_language) {
        const char* source = std::getenv("QUORV_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        std::filesystem::copy_file(std::filesystem::path(source) / "lang" / "pl.json", lang_folder() / "pl.json");
        write(lang_folder() / "xx.json", second_language);
    }
    std::filesystem::path documents() const { return home() / "Documents"; }

    // Seeds quorv.db, starts the database worker, loads settings.json into the globals, lets
    // `install` register the handlers and shows the settings view.
    void start(const std::string& seed_sql, const std::function<void(const controller::HandlerContext&)>& install) {
        {
            auto conn = db::open_database(db::database_path(documents()));
            ASSERT_TRUE(conn.ok());
            if (!seed_sql.empty()) {
                ASSERT_TRUE(conn->exec(seed_sql).ok());
            }
        }
        std::string error;
        app = AppWindow::create(error);
        ASSERT_TRUE(app) << error;
        auto worker = db::spawn_db_worker(std::make_shared<UiDbSink>(ui_poster(*app)), documents());
        db = worker.sender;
        db_thread = worker.thread;
        apply_settings_to_ui(app->globals());
        context.db = db;
        context.window = app.get();
        context.log_file = app_folder() / "quorv.log";
        context.documents = documents();
        install(context);
        set_window(app->window());
        app->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(app->window()));
        app->navigate(5);
    }
    void TearDown() override {
        if (db_thread) {
            static_cast<void>(db.send(db::cmd::Shutdown{}));
            db_thread->wait(5000);
        }
        QCoreApplication::sendPostedEvents();
        app.reset();
        db::set_date_format(0);
        UserFolders::TearDown();
    }
    UiSettings& settings() { return app->global<UiSettings>(); }

    QQuickItem* tab_button(const QString& caption) {
        auto found = all([&](QObject* o) { return o->inherits("QQuickTabButton") && o->property("text").toString() == caption; });
        return found.empty() ? nullptr : qobject_cast<QQuickItem*>(found.front());
    }
    void open_tab(const QString& caption) {
        QQuickItem* button = tab_button(caption);
        ASSERT_NE(button, nullptr) << caption.toStdString();
        click(button);
    }
    // Opens the combo box and clicks the entry with that text.
    void pick(const char* combo, const QString& entry) {
        QQuickItem* box = named(combo);
        ASSERT_NE(box, nullptr) << combo;
        click(box);
        QQuickItem* choice = nullptr;
        ASSERT_TRUE(settings_wait([&] {
            // The list's entries (menu items or item delegates, by style).
            for (QObject* o : all([](QObject* x) { return x->inherits("QQuickAbstractButton"); }))
                if (auto* item = qobject_cast<QQuickItem*>(o); item->isVisible() && o->property("text").toString() == entry)
                    choice = item;
            return choice != nullptr;
        })) << entry.toStdString();
        click(choice);
        ASSERT_TRUE(settings_wait([&] { return !box->property("popup").value<QObject*>()->property("visible").toBool(); }));
    }
};

}  // namespace quorv::test
